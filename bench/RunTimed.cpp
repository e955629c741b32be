// Runs a command and writes what it cost to a file: wall seconds, CPU seconds and minor page
// faults (ChildCost.h).
//   run-timed RESULT-FILE COMMAND [ARGUMENT...]

#include "ChildCost.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: run-timed RESULT-FILE COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const std::optional<ChildCost> cost = runChild(argv + 2);
    if (!cost) {
        std::perror("run-timed: cannot run the command");
        return 127;
    }
    std::FILE* result = std::fopen(argv[1], "w");
    if (!result) {
        std::perror(argv[1]);
        return 2;
    }
    std::fprintf(result, "%.6f %.6f %ld\n", cost->wallSeconds, cost->cpuSeconds, cost->minorFaults);
    std::fclose(result);
    return WIFEXITED(cost->status) ? WEXITSTATUS(cost->status) : 2;
}
