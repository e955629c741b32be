#pragma once

#include <QThreadPool>
#include <memory>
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

// The thread that frees what the window lets go of, apart from the drawing's, whose threads
// keep their fonts.
inline QThreadPool& releasing() {
    static QThreadPool thread;
    thread.setMaxThreadCount(1);
    return thread;
}

// Destroys what it is given on a thread of its own: a picture and its maps return tens of
// megabytes to the system, which would hold up the frame that drops them. What is given
// must be safe to destroy on another thread (Qt's implicitly shared values are).
template <typename Value> void release(Value value) {
    releasing().start([dropped = std::make_shared<Value>(std::move(value))]() mutable {
        yieldToWindow();
        dropped.reset();
    });
}

} // namespace background_threads
