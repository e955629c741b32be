// Writes the benchmark's random circuit of a given size to a file, so that torvane-sim can
// be timed from the outside on the same circuits, or opened in the window as bench_view
// spreads it: random-circuit-file COUNT OUT.cir [EXTENT] (the side of the square the
// elements are spread over, 600 pixels by default).

#include "tests/support/RandomCircuit.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: random-circuit-file COUNT OUT.cir [EXTENT]\n";
        return 2;
    }
    const int extent = argc == 4 ? std::atoi(argv[3]) : 600;
    if (extent <= 0) {
        std::cerr << "random-circuit-file: the extent must be a positive number of pixels\n";
        return 2;
    }
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(std::strtoul(argv[1], nullptr, 10)), 1,
                      extent);
    const FileResult saved = circuit.save(argv[2]);
    if (!saved.ok()) {
        std::cerr << saved.describe(argv[2]) << '\n';
        return 1;
    }
    return 0;
}
