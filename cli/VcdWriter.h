#pragma once

#include "model/Circuit.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Writes the levels of every element as a Value Change Dump: one 1-bit wire per element,
// named by its label or else its kind and element number, one time unit per step.
class VcdWriter {
public:
    VcdWriter(std::ostream& out, const Circuit& circuit);

    // The levels after `step`; only the wires that changed are written.
    void record(uint64_t step);
    // Closes the dump at the last step so viewers show the whole run.
    void finish(uint64_t lastStep);
    // False once writing failed.
    bool ok() const { return static_cast<bool>(out); }

private:
    void writeHeader();
    static std::string identifierFor(std::size_t element);
    // A name as a dump's reference, which white space would end.
    static std::string referenceFor(std::string_view name);

    std::ostream& out;
    const Circuit& circuit;
    std::vector<std::string> identifiers;
    std::vector<char> lastLevels;
    uint64_t lastTimeWritten = 0;
    bool anyRecorded = false;
};
