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

void stepWhole(Circuit& circuit) {
    circuit.step();
    circuit.settleLights();
}

void setSwitch(Circuit& circuit, std::size_t position, bool high) {
    Primitive* element = circuit.at(position);
    if ((element->getOutput() != 0) == high)
        return;
    circuit.hit(element);
    circuit.settleLights();
}

Settler::Outcome Settler::settle(Circuit& circuit) {
    const std::size_t limit = circuit.size() + 1;
    Outcome outcome;
    settled = false;
    while (outcome.steps < limit && !settled) {
        settled = !stepChangedLevels(circuit);
        ++outcome.steps;
    }
    if (!settled) {
        watch(circuit, limit);
        outcome.steps += limit;
    }
    outcome.settled = settled;
    return outcome;
}

bool Settler::stepChangedLevels(Circuit& circuit) {
    const std::span<const Level> levels = circuit.levels();
    before.assign(levels.begin(), levels.end());
    stepWhole(circuit);
    return !std::equal(before.begin(), before.end(), circuit.levels().begin());
}

void Settler::watch(Circuit& circuit, std::size_t steps) {
    seen.assign(circuit.size(), 0);
    for (std::size_t s = 0; s < steps; ++s) {
        stepWhole(circuit);
        const std::span<const Level> levels = circuit.levels();
        for (std::size_t i = 0; i < levels.size(); ++i)
            seen[i] |= levels[i] != 0 ? kSawHigh : kSawLow;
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
