#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string reasonFor(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The replacement keeps the mode of the file it replaces, or gets the mode a newly created
// file would get.
mode_t modeForReplacement(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string writeFileAtomically(const std::string& path, std::string_view contents) {
    std::string temporary = directoryOf(path) + "/.torvane-save-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return reasonFor("cannot create a file in its folder", errno);

    std::string failure;
    if (::fchmod(fd, modeForReplacement(path)) != 0 || !writeAll(fd, contents) || ::fsync(fd) != 0)
        failure = reasonFor("cannot write", errno);
    if (::close(fd) != 0 && failure.empty())
        failure = reasonFor("cannot write", errno);
    if (failure.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
        failure = reasonFor("cannot replace", errno);
    if (!failure.empty())
        ::unlink(temporary.c_str());
    return failure;
}
