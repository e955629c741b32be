// torvane-sim: runs a circuit file without a display, for scripts and measurements.

#include "DescriptorBuffer.h"
#include "SimRun.h"
#include "TruthTablePrinter.h"
#include "VectorTesting.h"
#include "model/Simulation.h"
#include "platform/ProcessGuards.h"

#include <iostream>
#include <new>
#include <unistd.h>

int main(int argc, char** argv) {
    if (!ensureStandardDescriptorsOpen())
        return kExitFileError;
    // A closed pipe must end the run with an error status, not with a signal.
    ignoreWriteSignals();
    DescriptorBuffer standardOutput(STDOUT_FILENO, false);
    std::ostream out(&standardOutput);

    const ParsedOptions parsed =
        parseSimOptions(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (!parsed.error.empty()) {
        std::cerr << "torvane-sim: " << parsed.error << '\n' << kSimUsage << '\n';
        return kExitUsage;
    }
    if (parsed.options.help) {
        if (out << kSimUsage << '\n' && out.flush())
            return kExitSuccess;
        std::cerr << "torvane-sim: standard output: " << cannotWrite(out) << '\n';
        return kExitFileError;
    }
    try {
        switch (parsed.options.mode) {
        case SimMode::Run: {
            // Never freed: the process ends with the run, and freeing a large circuit's
            // elements one by one would add a tenth to the run of a fresh process.
            static Simulation* const simulation = new Simulation;
            return runSimulation(parsed.options, *simulation, out, std::cerr);
        }
        case SimMode::TruthTable:
            return printTruthTable(parsed.options.inputPath, out, std::cerr);
        case SimMode::Test:
            return runVectorTests(parsed.options, out, std::cerr);
        }
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        const SimOptions& o = parsed.options;
        std::cerr << "torvane-sim: " << (o.mode == SimMode::Test ? o.vectorsPath : o.inputPath)
                  << ": out of memory\n";
        return kExitFileError;
    }
}
