// torvane-sim: runs a circuit file without a display, for scripts and measurements.

#include "SimRun.h"
#include "TruthTablePrinter.h"
#include "VectorTesting.h"
#include "platform/ProcessGuards.h"

#include <iostream>
#include <new>

int main(int argc, char** argv) {
    if (!ensureStandardDescriptorsOpen())
        return kExitFileError;
    // A closed pipe must end the run with an error status, not with a signal.
    ignoreWriteSignals();
    std::ios::sync_with_stdio(false);

    const ParsedOptions parsed =
        parseSimOptions(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (!parsed.error.empty()) {
        std::cerr << "torvane-sim: " << parsed.error << '\n' << kSimUsage << '\n';
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::cout << kSimUsage << '\n';
        return kExitSuccess;
    }
    try {
        switch (parsed.options.mode) {
        case SimMode::Run:
            return runSimulation(parsed.options, std::cout, std::cerr);
        case SimMode::TruthTable:
            return printTruthTable(parsed.options.inputPath, std::cout, std::cerr);
        case SimMode::Test:
            return runVectorTests(parsed.options, std::cout, std::cerr);
        }
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        const SimOptions& o = parsed.options;
        std::cerr << "torvane-sim: " << (o.mode == SimMode::Test ? o.vectorsPath : o.inputPath)
                  << ": out of memory\n";
        return kExitFileError;
    }
}
