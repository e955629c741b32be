#include "StepPacer.h"

#include <algorithm>

namespace {

constexpr int64_t kSecond = 1'000'000'000;
constexpr int64_t kMillisecond = 1'000'000;
constexpr int64_t kRateSample = kSecond / 2;

} // namespace

void StepPacer::setSpeed(int speed, int64_t now) {
    stepsPerSecond = speed;
    start(now);
}

int StepPacer::tickInterval() const {
    if (stepsPerSecond == kMaximum)
        return 0;
    const int stepTime = 1000 / stepsPerSecond;
    return stepTime >= 10 ? stepTime : static_cast<int>(frame / kMillisecond);
}

void StepPacer::start(int64_t now) {
    started = now;
    done = 0;
    sampledAt = now;
    sampledSteps = allSteps;
    measuredRate = 0;
}

// The first step is due at the start, so that the first tick of a run steps.
uint64_t StepPacer::owed(int64_t now) const {
    return 1 + static_cast<uint64_t>(std::max<int64_t>(0, now - started)) *
                   static_cast<uint64_t>(stepsPerSecond) / kSecond;
}

uint64_t StepPacer::catchUpLimit() const {
    return static_cast<uint64_t>(std::max(1, stepsPerSecond / 4));
}

uint64_t StepPacer::due(int64_t now) const {
    if (stepsPerSecond == kMaximum)
        return 0;
    const uint64_t owing = owed(now);
    return owing > done ? std::min(owing - done, catchUpLimit()) : 0;
}

void StepPacer::stepped(uint64_t count, int64_t now) {
    undrawn = undrawn || count > 0;
    allSteps += count;
    done += count;
    // Steps beyond the catch-up limit are given up, so that no later tick owes them.
    if (const uint64_t owing = owed(now); owing > done + catchUpLimit())
        done = owing;
    if (now - sampledAt >= kRateSample) {
        measuredRate = static_cast<double>(allSteps - sampledSteps) * kSecond /
                       static_cast<double>(now - sampledAt);
        sampledAt = now;
        sampledSteps = allSteps;
    }
}

void StepPacer::setFrameRate(double framesPerSecond) {
    frame = framesPerSecond >= 1 ? static_cast<int64_t>(kSecond / framesPerSecond) : kFrame;
}

// At Maximum the steps get twice the time the pictures take, so that a window whose picture
// is slow still steps at least two thirds as fast as the engine alone.
bool StepPacer::frameDue(int64_t now, int sharers) const {
    const int64_t stepsPerDrawing = stepsPerSecond == kMaximum ? 2 : 1;
    const int64_t cycle = (1 + stepsPerDrawing) * drawing * std::max(1, sharers);
    return undrawn && now - drawnAt >= std::max(frame, cycle);
}

void StepPacer::drew(int64_t start, int64_t end) {
    drawnAt = start;
    drawing = end - start;
    undrawn = false;
}
