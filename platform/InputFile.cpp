#include "InputFile.h"

#include "FileKind.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string openFailure(int error) {
    return std::string("cannot open: ") + std::strerror(error);
}

// Empty when the file may be read.
std::string refusal(const struct stat& status, std::uint64_t maxBytes) {
    if (const char* kind = nonRegularKind(status.st_mode))
        return std::string("cannot read ") + kind;
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes)
        return tooLargeReason(maxBytes);
    return {};
}

} // namespace

std::string tooLargeReason(std::uint64_t maxBytes) {
    return "larger than any circuit file can be (more than " + std::to_string(maxBytes >> 20) +
           " MB)";
}

InputFile openRegularFile(const std::string& path, std::uint64_t maxBytes) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {nullptr, openFailure(errno)};
    if (std::string why = refusal(status, maxBytes); !why.empty())
        return {nullptr, why};
    // Non-blocking, so that a named pipe put there meanwhile cannot stop us in open().
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {nullptr, openFailure(errno)};
    std::string why = ::fstat(fd, &status) == 0 ? refusal(status, maxBytes) : openFailure(errno);
    std::FILE* file = why.empty() ? ::fdopen(fd, "r") : nullptr;
    if (why.empty() && !file)
        why = openFailure(errno);
    if (!file)
        ::close(fd);
    return {FilePointer(file), why, static_cast<std::uint64_t>(status.st_size)};
}
