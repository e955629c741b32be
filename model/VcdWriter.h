#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

// Writes 1-bit signals as a Value Change Dump, one time unit per simulation step. Both
// torvane-sim's --vcd and a window's Export Waveform write through this, so the two give
// the same file for the same run.
class VcdWriter {
public:
    // A signal's level at a step: '0', '1', or 'x' where it was not recorded.
    static constexpr char kUnknown = 'x';

    // Writes the header naming the signals; identifiers follow their order.
    VcdWriter(std::ostream& out, const std::vector<std::string>& names);
    VcdWriter(const VcdWriter&) = delete;
    VcdWriter& operator=(const VcdWriter&) = delete;

    // The levels after `step`, one per signal; only the signals that changed are written.
    void record(uint64_t step, std::span<const char> levels);
    // Closes the dump at the last step so viewers show the whole run.
    void finish(uint64_t lastStep);
    // False once writing failed.
    bool ok() const { return static_cast<bool>(out); }

private:
    static std::string identifierFor(std::size_t signal);

    std::ostream& out;
    std::vector<std::string> identifiers;
    std::vector<char> lastLevels;
    uint64_t lastTimeWritten = 0;
    bool anyRecorded = false;
};
