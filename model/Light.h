#pragma once

#include "SingleInput.h"

// An output lamp with one input. It copies its input's level straight into Output when
// it evaluates and never touches its pending level, so every commit turns it low again
// until the next evaluation. Besides the step, the lights are evaluated when a Simulation
// settles them, at fixed moments; drawing only shows the level.
class LIGHT final : public SingleInput {
public:
    LIGHT();
    void evaluate() override;

    // The light takes the level it reads (its own while unlinked) and shows it.
    static void follow(Level input, Level& output, Level& shown) {
        output = input;
        shown = input;
    }
};
