/*
 * Ties an flock lock to one descriptor: a non-negative fd means the lock is held, and closing it
 * lets go. Moving hands over the descriptor and leaves -1 behind, so only one object closes it.
 */
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

FileLock::FileLock(const std::string& path) {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        ::close(std::exchange(fd, -1));
}

FileLock::~FileLock() {
    if (fd >= 0)
        ::close(fd);
}

FileLock::FileLock(FileLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0)
            ::close(fd);
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}
