#pragma once

#include "Simulation.h"

#include <cstdint>
#include <vector>

// What settling reads of an element: a level it keeps, or none (it oscillates, or is a
// clock that ticks while it is watched).
enum class Reading : uint8_t { Low, High, Unsettled };

char readingChar(Reading reading);

// Steps a simulation (each a whole step, the lights settled, told to its listeners)
// until a step changes no element's level. When none does within n + 1
// steps (n elements), it steps n + 1 more and reads each element as the level it kept
// through all of them, or as unsettled if it had both. Keeps its buffers from one
// circuit to the next, so that settling many rows allocates only once.
class Settler {
public:
    struct Outcome {
        bool settled = false;
        uint64_t steps = 0; // every step taken
    };

    Outcome settle(Simulation& simulation);
    // What the last settle read of the element at `position`.
    Reading reading(std::size_t position) const;

private:
    bool stepChangedLevels(Simulation& simulation);
    void watch(Simulation& simulation, std::size_t steps);

    std::vector<Level> before, after;
    std::vector<uint8_t> seen; // per element: 1 low was seen, 2 high was seen
    bool settled = false;
};
