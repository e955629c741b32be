#include "ProcessGuards.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>

bool ensureStandardDescriptorsOpen() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is taken, which is this one: those below are open.
        if (::open("/dev/null", O_RDONLY) != fd)
            return false;
    }
    return true;
}

void ignoreWriteSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}
