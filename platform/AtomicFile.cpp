#include "AtomicFile.h"

#include "FileKind.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The kernel's own limit on links followed in one path.
constexpr int kMaxLinksFollowed = 40;
// Temporary names are tried in turn until one is free; leftovers of a crash may hold some.
constexpr int kNameAttempts = 100;

std::string reasonFor(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

struct Target {
    std::string path;
    std::string failure;
};

// The file a chain of symbolic links ends at, or the path itself when it is no link. A
// link to a name that does not exist yet ends at the file it would create.
Target followLinks(fs::path path) {
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return {path.string(), {}};
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return {{}, reasonFor("cannot follow the link", error.value())};
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return {{}, reasonFor("cannot follow the link", ELOOP)};
}

// Empty when the existing file may be replaced.
std::string replaceability(const std::string& path, const struct stat& existing) {
    if (const char* kind = nonRegularKind(existing.st_mode))
        return std::string("cannot replace ") + kind;
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return "the file is read-only";
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return reasonFor("cannot write", errno);
    return {};
}

// A new file beside the target under a name nobody uses. Created with 0666 so that the
// umask applies as to any new file, without reading or changing the process-wide umask.
int createTemporary(const std::string& folder, std::string& name) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = folder + "/.torvane-save-" + std::to_string(::getpid()) + "-" +
               std::to_string(serial++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Owner and group first, since changing them may clear the set-id bits of the mode. An
// owner or group the process may not give is left as it is.
bool keepOwnership(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return true;
    if (errno == EPERM && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0)
        return true;
    return errno == EPERM;
}

bool takeOverOwnershipAndMode(int fd, const struct stat& old) {
    return keepOwnership(fd, old) && ::fchmod(fd, old.st_mode & 07777) == 0;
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

// A folder this user may write but not read cannot be opened to sync it, and file systems
// that cannot sync a folder say so with EINVAL; the file is in place all the same, and
// there is nothing more to do.
std::string syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string failure;
    if (::fsync(fd) != 0 && errno != EINVAL)
        failure = reasonFor("cannot sync the folder", errno);
    ::close(fd);
    return failure;
}

// Writes the temporary file and renames it over the target; empty on success.
std::string replace(const std::string& target, const struct stat* old, std::string_view contents) {
    const std::string folder = directoryOf(target);
    std::string temporary;
    const int fd = createTemporary(folder, temporary);
    if (fd < 0)
        return reasonFor("cannot create a file in its folder", errno);

    std::string failure;
    if ((old && !takeOverOwnershipAndMode(fd, *old)) || !writeAll(fd, contents) || ::fsync(fd) != 0)
        failure = reasonFor("cannot write", errno);
    if (::close(fd) != 0 && failure.empty())
        failure = reasonFor("cannot write", errno);
    if (failure.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
        failure = reasonFor("cannot replace", errno);
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        return failure;
    }
    return syncFolder(folder);
}

} // namespace

std::string writeFileAtomically(const std::string& path, std::string_view contents) {
    const Target target = followLinks(path);
    if (!target.failure.empty())
        return target.failure;
    struct stat old {};
    const bool exists = ::lstat(target.path.c_str(), &old) == 0;
    if (exists) {
        if (std::string refusal = replaceability(target.path, old); !refusal.empty())
            return refusal;
    }
    return replace(target.path, exists ? &old : nullptr, contents);
}
