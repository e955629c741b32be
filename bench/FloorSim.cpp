// The least work a run of torvane-sim --final can do: loads the file as torvane-sim does
// (which settles the lights), then steps and settles the minimal step STEPS times and prints the
// levels as torvane-sim --final prints them, so that the two can be timed and compared from
// the outside on the same file.
//   floor-sim STEPS FILE

#include "MinimalStep.h"
#include "model/Simulation.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor-sim STEPS FILE\n");
        return 2;
    }
    const unsigned long long steps = std::strtoull(argv[1], nullptr, 10);
    Simulation simulation;
    const Circuit& circuit = simulation.circuit();
    const FileResult loaded = simulation.load(argv[2]);
    if (!loaded.ok()) {
        std::fprintf(stderr, "%s\n", loaded.describe(argv[2]).c_str());
        return 1;
    }
    MinimalStep floor(circuit);
    for (unsigned long long s = 0; s < steps; ++s) {
        floor.step();
        floor.settleLights();
    }
    std::string line = std::to_string(steps) + ' ';
    for (std::size_t i = 0; i < circuit.size(); ++i)
        line += floor.levelOf(i) != 0 ? '1' : '0';
    std::puts(line.c_str());
    return 0;
}
