/*
 * Steps a simulation until the levels copied before and after a step are equal. If that does not
 * happen within the limit, it watches a second run of the same length and notes which levels each
 * element showed. A reading then comes from the last copied levels or from those notes, so settle
 * must run before reading, and the position must lie within that circuit.
 */
#include "Settler.h"

#include <algorithm>

namespace {
constexpr uint8_t kSawLow = 1;
constexpr uint8_t kSawHigh = 2;
} // namespace

char readingChar(Reading reading) {
    switch (reading) {
    case Reading::Low:
        return '0';
    case Reading::High:
        return '1';
    case Reading::Unsettled:
        return '~';
    }
    return '~';
}

Settler::Outcome Settler::settle(Simulation& simulation) {
    // Three elements give a limit of 4, so an unsettled run takes 8 steps in all.
    const std::size_t limit = simulation.circuit().size() + 1;
    Outcome outcome;
    settled = false;
    while (outcome.steps < limit && !settled) {
        // The step that proves nothing changed is counted too.
        settled = !stepChangedLevels(simulation);
        ++outcome.steps;
    }
    if (!settled) {
        watch(simulation, limit);
        outcome.steps += limit;
    }
    outcome.settled = settled;
    return outcome;
}

bool Settler::stepChangedLevels(Simulation& simulation) {
    simulation.circuit().copyLevels(before);
    simulation.step();
    simulation.circuit().copyLevels(after);
    return before != after;
}

void Settler::watch(Simulation& simulation, std::size_t steps) {
    seen.assign(simulation.circuit().size(), 0);
    for (std::size_t s = 0; s < steps; ++s) {
        simulation.step();
        simulation.circuit().copyLevels(after);
        // The bits are or-ed over the run: low then high gives 1 | 2 = 3, which reads as
        // Unsettled.
        for (std::size_t i = 0; i < after.size(); ++i)
            seen[i] |= after[i] != 0 ? kSawHigh : kSawLow;
    }
}

Reading Settler::reading(std::size_t position) const {
    // Only the last settle's circuit is read, so its levels stand in `before` once settled.
    if (settled)
        return before[position] != 0 ? Reading::High : Reading::Low;
    switch (seen[position]) {
    case kSawLow:
        return Reading::Low;
    case kSawHigh:
        return Reading::High;
    default:
        return Reading::Unsettled;
    }
}
