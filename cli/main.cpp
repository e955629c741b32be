// torvane-sim: runs a circuit file without a display, for scripts and measurements.

#include "SimRun.h"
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
        return runSimulation(parsed.options, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "torvane-sim: " << parsed.options.inputPath << ": out of memory\n";
        return kExitFileError;
    }
}
