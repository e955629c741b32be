#pragma once

#include "cli/SimOptions.h"
#include "model/Circuit.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// One exported circuit in a test bench: its module, and when its switches change.
struct BenchedCircuit {
    const Circuit* circuit;
    std::string moduleName; // as the export named the module's file
    std::vector<Toggle> toggles;
};

// A test bench that steps every circuit's module on one clock for `steps` edges, with rst
// high at the edges in `resets` (and the switches then low, as Reset leaves them), toggling
// each switch input just before the steps its toggles name. After time 0 and after every
// edge it prints, per circuit, a line "CIRCUIT STEP LEVELS PROBED": the circuit's index in
// `circuits`, the step, every element's level as its named signal shows it, in circuit
// order, and what the module's probe ports show for every number the probe can hold, 0
// first.
std::string testBench(const std::vector<BenchedCircuit>& circuits, uint64_t steps,
                      const std::set<uint64_t>& resets = {});
