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

namespace {

// Bit i of the levels port: a plain integer up to 64 bits, 32-bit words beyond.
template <class Port> bool bitOf(const Port& port, std::size_t i) {
    if constexpr (std::is_integral_v<Port>)
        return (static_cast<uint64_t>(port) >> i) & 1u;
    else
        return (port[i / 32] >> (i % 32)) & 1u;
}

} // namespace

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
    // Element 1 is the leftmost, highest bit.
    std::string line = std::to_string(steps) + ' ';
    for (std::size_t e = 1; e <= elements; ++e)
        line += bitOf(model.levels, elements - e) ? '1' : '0';
    line += '\n';
    std::fputs(line.c_str(), stdout);
    model.final();
    return 0;
}
