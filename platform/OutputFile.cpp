/*
 * Opens an output only when its name leads to a regular file or to nothing yet, and returns each
 * refusal as text. The name is judged before the open, which may create or truncate, and the
 * descriptor is judged again afterwards.
 */
#include "OutputFile.h"

#include "FileKind.h"
#include "LinkTarget.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string kindRefusal(const struct stat& status) {
    const char* kind = nonRegularKind(status.st_mode);
    return kind ? std::string("cannot write ") + kind : std::string();
}

std::string cannotWrite(int error) {
    return std::string("cannot write: ") + std::strerror(error);
}

} // namespace

std::string outputRefusal(const std::string& path) {
    const LinkTarget target = followLinks(path);
    if (target.failure.pattern())
        return target.failure.text();
    struct stat status {};
    // A name with nothing behind it ends here without a refusal; other lookup errors do too, and
    // are left for the open to report.
    if (::lstat(target.path.c_str(), &status) != 0)
        return {};
    return kindRefusal(status);
}

OutputDescriptor openOutputFile(const std::string& path) {
    if (std::string refusal = outputRefusal(path); !refusal.empty())
        return {-1, refusal};
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    // With O_NONBLOCK, a pipe without a reader fails with ENXIO.
    if (fd < 0)
        return {-1, errno == ENXIO ? std::string("cannot write a named pipe") : cannotWrite(errno)};
    struct stat status {};
    std::string failure = ::fstat(fd, &status) == 0 ? kindRefusal(status) : cannotWrite(errno);
    // Written in the ordinary, waiting way from here on.
    if (failure.empty() && ::fcntl(fd, F_SETFL, 0) != 0)
        failure = cannotWrite(errno);
    if (failure.empty())
        return {fd, {}};
    ::close(fd);
    return {-1, failure};
}
