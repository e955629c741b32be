#pragma once

#include "SingleInput.h"

// The kind numbers (which files store, so they never change), the Add command ids and
// the picture ids.
inline constexpr primID pLIGHT{6};
inline constexpr AddCommandId CM_ADDLIGHT{8};
inline constexpr IconId IDI_LIGHTOFF{9};
inline constexpr IconId IDI_LIGHTON{10};

// An output lamp with one input. It copies its input's level straight into Output when
// it evaluates and never touches its pending level, so every commit turns it low again
// until the next evaluation. Besides the step, the lights are evaluated when a Simulation
// settles them, at fixed moments; drawing only shows the level.
class LIGHT final : public SingleInput {
public:
    LIGHT() : SingleInput(pLIGHT) {}
    void evaluate() override;

    // The light takes the level it reads (its own while unlinked) and shows it.
    static Level follow(Level input) { return input; }
};
