/*
 * Carries extended attributes over in two stages: it lists the names on the source path, then
 * reads each value and sets it on the open descriptor. Both reads go through one helper that sizes
 * its buffer first. The first attribute that cannot be kept ends the copy, and those already set
 * stay on the target.
 */
#include "ExtendedAttributes.h"

#include "Translatable.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/xattr.h>
#include <vector>

namespace {

bool unsupported(int error) {
    return error == ENOTSUP || error == ENOSYS;
}

// Asks for the size first; the list or value may grow in between, so it asks again then.
template <typename Read> ssize_t readGrowing(std::vector<char>& buffer, Read read) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size <= 0)
            return size;
        buffer.resize(static_cast<std::size_t>(size));
        const ssize_t got = read(buffer.data(), buffer.size());
        // ERANGE means the data outgrew the buffer since the size was asked; any other failure
        // goes to the caller with errno intact.
        if (got >= 0 || errno != ERANGE)
            return got;
    }
}

} // namespace

Reason copyExtendedAttributes(const std::string& from, int to) {
    std::vector<char> names;
    const ssize_t listed = readGrowing(names, [&from](char* list, std::size_t size) {
        return ::llistxattr(from.c_str(), list, size);
    });
    // Only the listing excuses a file system without attributes; the same error while setting one
    // is reported.
    if (listed < 0)
        return unsupported(errno)
                   ? Reason()
                   : Reason(translatable("Reason", "cannot list the extended attributes: %1"),
                            {std::strerror(errno)});
    std::vector<char> value;
    for (std::size_t at = 0; at < static_cast<std::size_t>(listed);) {
        const std::string name(names.data() + at);
        // The list holds names that each end in a zero byte: for "user.a" and "user.b", `at` goes
        // 0, 7, 14.
        at += name.size() + 1;
        const ssize_t size = readGrowing(value, [&from, &name](char* data, std::size_t room) {
            return ::lgetxattr(from.c_str(), name.c_str(), data, room);
        });
        // An attribute removed since it was listed is not there to keep.
        if (size < 0 && errno == ENODATA)
            continue;
        if (size < 0 ||
            ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(size), 0) != 0)
            return Reason(translatable("Reason", "cannot keep the extended attribute %1: %2"),
                          {name, std::strerror(errno)});
    }
    return {};
}
