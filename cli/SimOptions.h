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

struct SimOptions {
    uint64_t steps = 0;
    std::vector<Toggle> toggles;
    bool finalOnly = false;
    bool help = false;
    std::optional<std::string> vcdPath;
    std::optional<std::string> savePath;
    std::optional<std::string> verilogPath;
    std::string inputPath;
};

inline constexpr const char* kSimUsage =
    "usage: torvane-sim [--steps N] [--toggle E@S]... [--final] [--vcd OUT.vcd] "
    "[--save OUT.cir] [--verilog OUT.v] FILE.cir";

// Parses the arguments after the program name. On a usage error, `error` says what is wrong.
struct ParsedOptions {
    SimOptions options;
    std::string error;
};
ParsedOptions parseSimOptions(std::span<const char* const> args);
