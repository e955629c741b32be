#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// The pace of a running window: how many steps are due at each tick of its timer, when
// its picture is drawn again, and how fast it has been stepping. Times are nanoseconds of
// a steady clock, given by the caller.
//
// A fixed speed steps as many times as are due since the run started, so that a late tick
// catches up instead of slowing the circuit, but never more than a quarter of a second's
// worth at once. At Maximum a tick is a slice of a few milliseconds, shared by the windows
// that run at Maximum, after which the event loop answers input. Either way the picture is
// drawn at most once a frame of the display, and no more often than leaves the steps as
// much time as the drawing takes.
class StepPacer {
public:
    static constexpr int kMaximum = 0; // as a speed: as fast as the engine steps
    // Circuit > Speed, in menu order.
    static constexpr std::array<int, 5> kSpeeds{1, 10, 100, 1000, kMaximum};
    static constexpr int kDefaultSpeed = 100;
    static constexpr int64_t kFrame = 16'666'667; // a display of 60 frames a second
    // The longest the windows at Maximum step in one turn of the event loop, together.
    static constexpr int64_t kSlice = 4'000'000;

    int speed() const { return stepsPerSecond; }
    // Takes effect from now, as if the run had started now.
    void setSpeed(int speed, int64_t now);
    // The timer's interval in milliseconds: a step's time, or a frame's for faster speeds.
    int tickInterval() const;

    void start(int64_t now);
    // Steps due at a fixed speed (0 at Maximum: the caller steps until sliceSpent).
    uint64_t due(int64_t now) const;
    // Whether a slice at Maximum that one of `sharers` windows began at `sliceStart` is over.
    static bool sliceSpent(int64_t sliceStart, int64_t now, int sharers) {
        return now - sliceStart >= kSlice / std::max(1, sharers);
    }
    void stepped(uint64_t count, int64_t now);

    // The display's frames a second (QScreen::refreshRate); 60 if it gives none.
    void setFrameRate(double framesPerSecond);
    // Whether something stepped since the picture was last drawn, and drawing it now keeps
    // to the display's rate and leaves the steps as long as the last drawing took (twice as
    // long at Maximum). Windows at Maximum share that time too: each of `sharers` draws only
    // as often as leaves the steps of all of them twice as long as all their drawings take.
    bool frameDue(int64_t now, int sharers = 1) const;
    // Whether a window at Maximum may draw now, when one of them last finished a picture at
    // `lastFrameEnd`: the event loop turns between two pictures, so that input waits for
    // one of them at most.
    static bool frameTurn(int64_t lastFrameEnd, int64_t now, int sharers) {
        return sliceSpent(lastFrameEnd, now, sharers);
    }
    // Whether a window at Maximum draws its picture now: its frame is due and it is its turn.
    bool drawsAtMaximum(int64_t now, int sharers, int64_t lastFrameEnd) const {
        return frameDue(now, sharers) && frameTurn(lastFrameEnd, now, sharers);
    }
    // Whether a slice at Maximum begun at `sliceStart` ends at `now`: it is spent, or the
    // window draws now, so that its frames keep to the display's rate.
    bool sliceEnds(int64_t sliceStart, int64_t now, int sharers, int64_t lastFrameEnd) const {
        return sliceSpent(sliceStart, now, sharers) || drawsAtMaximum(now, sharers, lastFrameEnd);
    }
    // The picture was drawn from `start` to `end`.
    void drew(int64_t start, int64_t end);

    // Steps a second over the last half second or more of running; 0 before that.
    double rate() const { return measuredRate; }

private:
    uint64_t owed(int64_t now) const; // steps due since the start, at the speed
    uint64_t catchUpLimit() const;

    int stepsPerSecond = kDefaultSpeed;
    int64_t started = 0;
    uint64_t done = 0; // since started
    int64_t frame = kFrame;
    int64_t drawnAt = INT64_MIN / 2;
    int64_t drawing = 0; // how long the last picture took
    bool undrawn = false;
    int64_t sampledAt = 0;
    uint64_t sampledSteps = 0;
    uint64_t allSteps = 0;
    double measuredRate = 0;
};
