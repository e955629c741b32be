/*
 * Turns a pointer's place into a scroll step for each axis and repeats it on a timer. Ticks work
 * from the last pointer given to follow(), so a pointer held still keeps scrolling.
 */
#include "AutoScroller.h"

#include <QWidget>
#include <algorithm>

namespace {

// The band along each edge where scrolling starts, the slowest and fastest step, and how
// often a step is taken.
constexpr int kEdgeBand = 16;
constexpr int kSlowest = 4;
constexpr int kFastest = 64;
constexpr int kStepMilliseconds = 30;

// With a length of 200, pointer 10 gives -6, 15 gives -4 (raised from 1) and 300 gives 64 (cut
// from 116).
int stepAlong(int pointer, int length) {
    if (pointer < kEdgeBand)
        return -std::clamp(kEdgeBand - pointer, kSlowest, kFastest);
    if (pointer >= length - kEdgeBand)
        return std::clamp(pointer - (length - kEdgeBand), kSlowest, kFastest);
    return 0;
}

} // namespace

AutoScroller::AutoScroller(QWidget& viewport) : area(viewport) {
    timer.setInterval(kStepMilliseconds);
    connect(&timer, &QTimer::timeout, this, [this] {
        const QPoint step = stepFor(lastPointer);
        if (step.isNull())
            timer.stop();
        else
            emit scrollBy(step);
    });
}

void AutoScroller::follow(QPoint pointer) {
    lastPointer = pointer;
    // A running timer is left alone, since restarting it on each move would put off the next step.
    if (stepFor(pointer).isNull())
        timer.stop();
    else if (!timer.isActive())
        timer.start();
}

void AutoScroller::stop() {
    timer.stop();
}

QPoint AutoScroller::stepFor(QPoint pointer) const {
    return QPoint(stepAlong(pointer.x(), area.width()), stepAlong(pointer.y(), area.height()));
}
