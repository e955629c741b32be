#pragma once

#include "model/Simulation.h"
#include "model/VcdWriter.h"

#include <cstdint>
#include <ostream>
#include <vector>

// Dumps the level of every element of a simulation's circuit, named as elementName does,
// at each step it takes; the starting levels are recorded by whoever starts the run.
class CircuitVcd final : private SimulationListener {
public:
    CircuitVcd(std::ostream& out, Simulation& simulation);
    CircuitVcd(const CircuitVcd&) = delete;
    CircuitVcd& operator=(const CircuitVcd&) = delete;
    ~CircuitVcd();

    void record(uint64_t step);
    void finish(uint64_t lastStep) { writer.finish(lastStep); }
    bool ok() const { return writer.ok(); }

private:
    void afterStep(uint64_t step) override { record(step); }

    Simulation& simulation;
    VcdWriter writer;
    std::vector<char> levels;
};
