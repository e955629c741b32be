// Steps a Verilator model of an exported circuit as `torvane-sim --steps N --final` steps
// the circuit, and prints its final levels in torvane-sim's form, so that the two can be
// compared byte for byte and timed alike. Built by bench/verilator-throughput against the
// model's class, which it names Vcircuit:
//   verilator-run STEPS ELEMENTS

#include "Vcircuit.h"
#include "verilated.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: verilator-run STEPS ELEMENTS\n");
        return 2;
    }
    const uint64_t steps = std::strtoull(argv[1], nullptr, 10);
    const std::size_t elements = std::strtoull(argv[2], nullptr, 10);
    VerilatedContext context;
    // Every register and input starts low, as a loaded circuit and its switches do.
    context.randReset(0);
    Vcircuit model(&context);
    model.rst = 0;
    model.clk = 0;
    model.eval();
    for (uint64_t s = 0; s < steps; ++s) {
        model.clk = 1;
        model.eval();
        model.clk = 0;
        model.eval();
    }
    // Each level through the probe ports, element by element.
    std::string line = std::to_string(steps) + ' ';
    for (std::size_t e = 1; e <= elements; ++e) {
        model.probe = static_cast<std::remove_reference_t<decltype(model.probe)>>(e);
        model.eval();
        line += model.probe_level ? '1' : '0';
    }
    line += '\n';
    std::fputs(line.c_str(), stdout);
    model.final();
    return 0;
}
