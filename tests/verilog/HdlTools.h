#pragma once

#include <cstdio>
#include <string>

// The HDL tools the comparison runs, found when the build was configured; empty when one
// is missing (scripts/install-deps installs them).
struct HdlTools {
    std::string iverilog = TORVANE_IVERILOG;
    std::string vvp = TORVANE_VVP;
    std::string verilator = TORVANE_VERILATOR;

    bool complete() const { return !iverilog.empty() && !vvp.empty() && !verilator.empty(); }
};

// The quoted word for a shell command line.
inline std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the command line with its standard error joined to its output; gives the output
// and whether the command succeeded.
struct CommandResult {
    bool ok = false;
    std::string output;
};

inline CommandResult runCommand(const std::string& commandLine) {
    CommandResult result;
    FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, got);
    result.ok = ::pclose(pipe) == 0;
    return result;
}
