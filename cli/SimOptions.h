#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A switch toggled just before a step, both numbered from 1.
struct Toggle {
    long element = 0;
    uint64_t step = 0;
};

// What torvane-sim is asked to do: run one circuit step by step, print its truth table,
// or run a file of test vectors against circuits.
enum class SimMode { Run, TruthTable, Test };

struct SimOptions {
    SimMode mode = SimMode::Run;
    uint64_t steps = 0;
    std::vector<Toggle> toggles;
    bool finalOnly = false;
    bool help = false;
    std::optional<std::string> vcdPath;
    std::optional<std::string> savePath;
    std::optional<std::string> verilogPath;
    std::string inputPath; // the circuit, when one is run or tabled
    // Test mode: the vector file, the circuits in argument order, the JUnit file, and how
    // many circuits run at once (0: one per core).
    std::string vectorsPath;
    std::vector<std::string> circuitPaths;
    std::optional<std::string> junitPath;
    unsigned jobs = 0;
};

inline constexpr const char* kSimUsage =
    "usage: torvane-sim [--steps N] [--toggle E@S]... [--final] [--vcd OUT.vcd] "
    "[--save OUT.cir] [--verilog OUT.v] FILE.cir\n"
    "       torvane-sim --truth-table FILE.cir\n"
    "       torvane-sim --test VECTORS [--junit OUT.xml] [-j N] FILE.cir...";

// Parses the arguments after the program name. On a usage error, `error` says what is wrong.
struct ParsedOptions {
    SimOptions options;
    std::string error;
};
ParsedOptions parseSimOptions(std::span<const char* const> args);

// A file the run writes, named by an option.
struct OutputOption {
    const char* option; // "--vcd"
    std::string path;
    // Saving the circuit back over itself is fine; a dump over it is not.
    bool mayBeTheInput = false;
};

// Every output the options name. An option that writes a file adds itself here, and the
// checks below then hold for it too.
std::vector<OutputOption> outputsOf(const SimOptions& options);

// A usage error when an output would overwrite the circuit file or another output: the
// same file through links (existing or not), dots and repeated slashes, or a hard link.
// Empty when there is none.
std::string outputClash(const SimOptions& options);

// A file error when an output is not a regular file or nothing yet (a named pipe, a
// device, a folder, or a link to one), naming the output and the reason. Empty when there
// is none; standard output stays the way to stream.
std::string refusedOutput(const SimOptions& options);
