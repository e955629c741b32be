/*
 * Carries a signal out of its handler through a socket pair: onSignal writes the number into one
 * end, and the notifier on the other end has readSignal emit it from the event loop.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};
// The handler only writes the signal's number here; everything else happens in the loop.
int wakeUp[2] = {-1, -1};

void onSignal(int signal) {
    // write may change errno, which the code interrupted by the signal may be about to read.
    const int saved = errno;
    const char number = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[0], &number, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeUp) != 0)
        return;
    notifier = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    // The handlers go first, so that none writes to a descriptor already closed.
    for (const int signal : kSignals)
        std::signal(signal, SIG_DFL);
    for (int& fd : wakeUp)
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
}

void TerminationSignals::readSignal() {
    char number = 0;
    if (::read(wakeUp[1], &number, 1) == 1)
        emit arrived(number);
}

void TerminationSignals::endBy(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    // Reached only if raise returns, for example with the signal blocked; SIGTERM (15) then gives
    // 143.
    std::_Exit(128 + signal);
}
