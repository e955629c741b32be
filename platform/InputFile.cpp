/*
 * Opens a file for reading after checking its kind and size twice: by path before the open, then
 * on the descriptor itself. The second check is the one that binds, since it looks at the very
 * file that will be read.
 */
#include "InputFile.h"

#include "FileKind.h"
#include "Translatable.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

Reason openFailure(int error) {
    return Reason(translatable("Reason", "cannot open: %1"), {std::strerror(error)});
}

// No reason when the file may be read.
Reason refusal(const struct stat& status, std::uint64_t maxBytes) {
    if (const char* reason = cannotReadReason(status.st_mode))
        return Reason(reason);
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes)
        return tooLargeReason(maxBytes);
    return {};
}

} // namespace

Reason tooLargeReason(std::uint64_t maxBytes) {
    // The shift turns bytes into units of 2^20, rounded down: 3145728 gives 3.
    return Reason(translatable("Reason", "larger than any circuit file can be (more than %1 MB)"),
                  {std::to_string(maxBytes >> 20)});
}

InputFile openRegularFile(const std::string& path, std::uint64_t maxBytes) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {nullptr, openFailure(errno)};
    if (Reason why = refusal(status, maxBytes); why.pattern())
        return {nullptr, why};
    // Non-blocking, so that a named pipe put there meanwhile cannot stop us in open().
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {nullptr, openFailure(errno)};
    // This overwrites `status`, so the size returned is that of the opened file, not of the one
    // seen by path.
    Reason why = ::fstat(fd, &status) == 0 ? refusal(status, maxBytes) : openFailure(errno);
    std::FILE* file = why.pattern() ? nullptr : ::fdopen(fd, "r");
    if (!why.pattern() && !file)
        why = openFailure(errno);
    // Once fdopen succeeds the stream owns the descriptor, so it is closed here only when there is
    // no stream.
    if (!file)
        ::close(fd);
    return {FilePointer(file), why, static_cast<std::uint64_t>(status.st_size)};
}
