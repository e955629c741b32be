/*
 * Follows a chain of symbolic links one at a time until the path is no link. A path that does not
 * exist counts as none and is returned, so a new file can be created there.
 */
#include "LinkTarget.h"

#include "Translatable.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The kernel's own limit on links followed in one path.
constexpr int kMaxLinksFollowed = 40;

LinkTarget cannotFollow(int error) {
    return {{},
            Reason(translatable("Reason", "cannot follow the link: %1"), {std::strerror(error)})};
}

} // namespace

LinkTarget followLinks(const std::string& start) {
    fs::path path = start;
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return {path.string(), {}};
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return cannotFollow(error.value());
        // A relative link starts from its own folder: /a/link to b/c gives /a/b/c.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return cannotFollow(ELOOP);
}
