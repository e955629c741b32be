#pragma once

#include "model/Simulation.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Writes the levels of every element as a Value Change Dump: one 1-bit wire per element,
// named by its label or else its kind and element number, one time unit per step. It
// records each step of the simulation it listens to as it is taken; the starting levels
// are recorded by whoever starts the run.
class VcdWriter final : private SimulationListener {
public:
    VcdWriter(std::ostream& out, Simulation& simulation);
    VcdWriter(const VcdWriter&) = delete;
    VcdWriter& operator=(const VcdWriter&) = delete;
    ~VcdWriter();

    // The levels after `step`; only the wires that changed are written.
    void record(uint64_t step);
    // Closes the dump at the last step so viewers show the whole run.
    void finish(uint64_t lastStep);
    // False once writing failed.
    bool ok() const { return static_cast<bool>(out); }

private:
    void afterStep(uint64_t step) override { record(step); }
    void writeHeader();
    static std::string identifierFor(std::size_t element);
    // A name as a dump's reference, which white space would end.
    static std::string referenceFor(std::string_view name);

    std::ostream& out;
    Simulation& simulation;
    const Circuit& circuit;
    std::vector<std::string> identifiers;
    std::vector<char> lastLevels;
    uint64_t lastTimeWritten = 0;
    bool anyRecorded = false;
};
