/*
 * Turns the levels of each step into a dump that holds only the changes. The constructor writes
 * the declarations, record compares each step with the levels last written, and finish adds a
 * closing time where needed, so calls come in that order with rising steps.
 */
#include "VcdWriter.h"

VcdWriter::VcdWriter(std::ostream& output, const std::vector<std::string>& names)
    : out(output), lastLevels(names.size(), kUnknown) {
    identifiers.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        identifiers.push_back(identifierFor(i));
    out << "$version torvane-sim $end\n"
        << "$comment one time unit per simulation step $end\n"
        << "$timescale 1 ns $end\n"
        << "$scope module circuit $end\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        out << "$var wire 1 " << identifiers[i] << ' ' << names[i] << " $end\n";
    out << "$upscope $end\n$enddefinitions $end\n";
}

// Identifiers are short strings of the printable characters '!' to '~'.
std::string VcdWriter::identifierFor(std::size_t signal) {
    constexpr std::size_t kDigits = '~' - '!' + 1;
    std::string id;
    do {
        // Lowest digit first, in base 94: signal 93 is '~' and signal 94 is '!' followed by '"'.
        id += static_cast<char>('!' + signal % kDigits);
        signal /= kDigits;
    } while (signal > 0);
    return id;
}

void VcdWriter::record(uint64_t step, std::span<const char> levels) {
    bool timeWritten = false;
    for (std::size_t i = 0; i < levels.size() && i < lastLevels.size(); ++i) {
        // A step without changes writes nothing, not even its time. A signal that starts at 'x'
        // matches its initial level and is skipped too.
        if (levels[i] == lastLevels[i])
            continue;
        if (!timeWritten) {
            out << '#' << step << '\n' << (anyRecorded ? "" : "$dumpvars\n");
            timeWritten = true;
        }
        out << levels[i] << identifiers[i] << '\n';
        lastLevels[i] = levels[i];
    }
    if (timeWritten && !anyRecorded)
        out << "$end\n";
    if (timeWritten)
        lastTimeWritten = step;
    anyRecorded = anyRecorded || timeWritten;
}

void VcdWriter::finish(uint64_t lastStep) {
    if (lastStep > lastTimeWritten || !anyRecorded)
        out << '#' << lastStep << '\n';
}
