#pragma once

#include <array>
#include <cstdint>

// The pace of a running window: how many steps are due at each tick of its timer, when
// its picture is drawn again, and how fast it has been stepping. Times are nanoseconds of
// a steady clock, given by the caller.
//
// A fixed speed steps as many times as are due since the run started, so that a late tick
// catches up instead of slowing the circuit, but never more than a quarter of a second's
// worth at once. At Maximum a tick steps until its time budget is spent and the event loop
// then answers input; either way the picture is drawn at most once a frame.
class StepPacer {
public:
    static constexpr int kMaximum = 0; // as a speed: as fast as the engine steps
    // Circuit > Speed, in menu order.
    static constexpr std::array<int, 5> kSpeeds{1, 10, 100, 1000, kMaximum};
    static constexpr int kDefaultSpeed = 100;
    static constexpr int64_t kFrame = 16'000'000;      // at most ~60 pictures a second
    static constexpr int64_t kTickBudget = 10'000'000; // the longest a tick steps at Maximum

    int speed() const { return stepsPerSecond; }
    // Takes effect from now, as if the run had started now.
    void setSpeed(int speed, int64_t now);
    // The timer's interval in milliseconds: a step's time, or a frame's for faster speeds.
    int tickInterval() const;

    void start(int64_t now);
    // Steps due at a fixed speed (0 at Maximum: the caller steps until budgetSpent).
    uint64_t due(int64_t now) const;
    bool budgetSpent(int64_t tickStart, int64_t now) const {
        return now - tickStart >= kTickBudget;
    }
    void stepped(uint64_t count, int64_t now);
    // Whether a frame has passed since the picture was last drawn; if so, it counts as drawn.
    bool frameDue(int64_t now);

    // Steps a second over the last half second or more of running; 0 before that.
    double rate() const { return measuredRate; }

private:
    uint64_t owed(int64_t now) const; // steps due since the start, at the speed
    uint64_t catchUpLimit() const;

    int stepsPerSecond = kDefaultSpeed;
    int64_t started = 0;
    uint64_t done = 0; // since started
    int64_t drawn = INT64_MIN / 2;
    int64_t sampledAt = 0;
    uint64_t sampledSteps = 0;
    uint64_t allSteps = 0;
    double measuredRate = 0;
};
