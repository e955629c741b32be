#pragma once

#include <cstdint>

// The highest clock rate, and the right ("Fast") end of the rate scroll bar.
constexpr int MAX_RATE = 10;

// What the rate dialog exchanges with its scroll bar: the range and the thumb position.
struct TScrollBarData {
    int16_t LowValue = 0;
    int16_t HighValue = 0;
    int16_t Position = 0;
};

// The clock rate dialog's transfer record, kept by each circuit window. The scroll bar runs
// from slow on the left to fast on the right, while a higher rate means a slower clock, so
// position and rate mirror each other across the range.
struct RateBuffer {
    TScrollBarData myscrollbar;

    void fillForRate(int rate) {
        myscrollbar.LowValue = 1;
        myscrollbar.HighValue = MAX_RATE;
        myscrollbar.Position = static_cast<int16_t>(MAX_RATE - rate + 1);
    }
    int chosenRate() const { return rateAt(myscrollbar.Position); }
    static int rateAt(int position) { return MAX_RATE - position + 1; }
};
