// Writes the benchmark's random circuit of a given size to a file, so that torvane-sim can
// be timed from the outside on the same circuits: random-circuit-file COUNT OUT.cir

#include "tests/support/RandomCircuit.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: random-circuit-file COUNT OUT.cir\n";
        return 2;
    }
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(std::strtoul(argv[1], nullptr, 10)));
    const FileResult saved = circuit.save(argv[2]);
    if (!saved.ok()) {
        std::cerr << saved.describe(argv[2]) << '\n';
        return 1;
    }
    return 0;
}
