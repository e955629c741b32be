#pragma once

#include <algorithm>
#include <cstdint>

// The highest clock rate the scroll bar reaches, and its right ("Fast") end.
constexpr int MAX_RATE = 10;
// The highest rate the spin box takes: the most a file holds.
constexpr int kMaxTypedRate = 3276;

// What the rate dialog exchanges with its scroll bar: the range and the thumb position.
struct TScrollBarData {
    int16_t LowValue = 0;
    int16_t HighValue = 0;
    int16_t Position = 0;
};

// The clock rate dialog's transfer record, kept by each circuit window. The scroll bar runs
// from slow on the left to fast on the right, while a higher rate means a slower clock, so
// position and rate mirror each other across the range. The rate itself may lie beyond
// the scroll bar's range (a file holds up to kMaxTypedRate); the thumb then stands at the
// nearer end.
struct RateBuffer {
    TScrollBarData myscrollbar;
    int16_t rate = 1;

    void fillForRate(int clockRate) {
        myscrollbar.LowValue = 1;
        myscrollbar.HighValue = MAX_RATE;
        myscrollbar.Position = static_cast<int16_t>(positionOf(clockRate));
        rate = static_cast<int16_t>(clockRate);
    }
    int chosenRate() const { return rate; }
    static int rateAt(int position) { return MAX_RATE - position + 1; }
    static int positionOf(int clockRate) { return rateAt(std::clamp(clockRate, 1, MAX_RATE)); }
};
