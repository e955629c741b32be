#pragma once

#include <QThreadPool>
#include <sys/resource.h>

// Threads that draw while the window's thread answers input. They run at a lower priority
// (on Linux, a nice value is a thread's own), so that a busy machine gives the window's
// thread the processor first.
namespace background_threads {

// Enough for the window's thread to win a shared processor, not so much that a busy machine
// starves the drawing.
constexpr int kNiceness = 5;

inline void yieldToWindow() {
    setpriority(PRIO_PROCESS, 0, kNiceness);
}

// A pool apart from Qt's own, whose threads yield to the window.
inline QThreadPool& pool() {
    static QThreadPool threads;
    return threads;
}

} // namespace background_threads
