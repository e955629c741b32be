#pragma once

#include "Sources.h"

// The kind numbers (which files store, so they never change), the Add command ids and
// the picture ids.
inline constexpr primID pCLOCK{7};
inline constexpr AddCommandId CM_ADDCLOCK{6};
inline constexpr IconId IDI_CLOCK{6};

// A square-wave source whose level changes every `period` steps; period = 10 × rate.
// Reset clears the levels but not the step count.
class CLOCK final : public Source {
public:
    // Steps between two changes of level per unit of rate.
    static constexpr int kStepsPerRate = 10;
    // The largest rate whose period, ten times it, fits 16 bits; the same negated below.
    static constexpr int16_t kMaxRate = INT16_MAX / 10;

    CLOCK() : Source(pCLOCK) {}
    void AddToMenu(TPopupMenu* menu) override;
    void setRate(int rate) override;
    int16_t getRate() const override;
    void evaluate() override;

    // The period of a rate: the product truncated to 16 bits, as a 16-bit multiplication
    // gives it.
    static int16_t periodOf(int rate) {
        return static_cast<int16_t>(
            static_cast<uint16_t>(static_cast<unsigned>(rate) * unsigned{kStepsPerRate}));
    }

    int16_t getPeriod() const { return state(Counter::Period); }
    int16_t getCount() const { return state(Counter::Count); }

    // One step of the clock: counts it and returns the next pending level. The count is
    // a 16-bit counter and wraps as one. Without a branch, so that a run of clocks is one
    // stream of vector operations.
    static Level tick(int16_t& count, int16_t period, Level pending) {
        const auto counted = static_cast<int16_t>(static_cast<uint16_t>(count + 1));
        const bool change = counted >= period;
        count = change ? int16_t{0} : counted;
        return static_cast<Level>(pending ^ static_cast<Level>(change));
    }
};
