#include "AtomicFile.h"

#include "ExtendedAttributes.h"
#include "FileKind.h"
#include "LinkTarget.h"
#include "Translatable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/random.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::string_view kTemporaryPrefix = ".torvane-save-";
// Random names collide once in 2^64 tries; a few retries cover a file someone made.
constexpr int kNameAttempts = 8;

// Temporaries older than this were left by a save of an earlier run that was killed.
const timespec kProcessStart = [] {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

Reason reasonFor(const char* pattern, int error) {
    return Reason(pattern, {std::strerror(error)});
}

// The reasons given in several places, each followed by the system's own.
constexpr const char* kCannotWrite = translatable("Reason", "cannot write: %1");
constexpr const char* kCannotCreate =
    translatable("Reason", "cannot create a file in its folder: %1");

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// No reason when the existing file may be replaced.
Reason replaceability(int folder, const std::string& name, const struct stat& existing) {
    if (const char* reason = cannotReplaceReason(existing.st_mode))
        return Reason(reason);
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Reason(translatable("Reason", "the file is read-only"));
    if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0)
        return reasonFor(kCannotWrite, errno);
    return {};
}

// The process's umask, read without changing it (which would race with other threads);
// null where the system does not tell.
std::optional<mode_t> currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return std::nullopt;
}

std::string randomTemporaryName() {
    unsigned char bytes[8];
    if (::getrandom(bytes, sizeof bytes, 0) != sizeof bytes)
        return {};
    std::string name(kTemporaryPrefix);
    for (const unsigned char byte : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        name += hex;
    }
    return name;
}

bool olderThanThisRun(const struct stat& status) {
    const timespec& modified = status.st_mtim;
    return modified.tv_sec < kProcessStart.tv_sec ||
           (modified.tv_sec == kProcessStart.tv_sec && modified.tv_nsec < kProcessStart.tv_nsec);
}

// Removes the temporaries of this user that saves killed before this run began left in
// the folder. Those of a save under way, here or in another instance, are younger.
void removeLeftovers(int folder) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        struct stat status {};
        if (name.starts_with(kTemporaryPrefix) &&
            ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && olderThanThisRun(status))
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

// An owner or group the process may not give is left as it is.
bool keepOwnership(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return true;
    if (errno == EPERM && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0)
        return true;
    return errno == EPERM;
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
Reason syncFolder(int folder) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    Reason failure;
    if (::fsync(fd) != 0 && errno != EINVAL)
        failure = reasonFor(translatable("Reason", "cannot sync the folder: %1"), errno);
    ::close(fd);
    return failure;
}

} // namespace

AtomicFile::AtomicFile(const std::string& path) {
    if (prepare(path) && createTemporary())
        takeOverOldFile();
}

AtomicFile::~AtomicFile() {
    discard();
    if (folderFd >= 0)
        ::close(folderFd);
}

bool AtomicFile::fail(const char* pattern, int error) {
    if (!problem.pattern())
        problem = reasonFor(pattern, error);
    return false;
}

// Everything after this works in the folder opened here, so that a folder renamed or
// swapped for a link meanwhile cannot send the file elsewhere.
bool AtomicFile::prepare(const std::string& path) {
    const LinkTarget target = followLinks(path);
    if (target.failure.pattern()) {
        problem = target.failure;
        return false;
    }
    targetPath = target.path;
    name = nameOf(targetPath);
    folderFd = ::open(directoryOf(targetPath).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return fail(kCannotCreate, errno);
    existed = ::fstatat(folderFd, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (existed)
        problem = replaceability(folderFd, name, old);
    if (!problem.pattern())
        removeLeftovers(folderFd);
    return !problem.pattern();
}

// Without a name where the file system allows it; private to the owner either way.
bool AtomicFile::createTemporary() {
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0)
            return true;
    }
    return giveRandomName([this](const char* random) {
        fd = ::openat(folderFd, random, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd >= 0;
    });
}

// Tries random names until `create` makes one; false once a failure is not a name taken.
template <typename Create> bool AtomicFile::giveRandomName(Create create) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporaryName = randomTemporaryName();
        if (create(temporaryName.c_str()))
            return true;
        if (errno != EEXIST)
            break;
    }
    temporaryName.clear();
    return fail(kCannotCreate, errno);
}

// Owner and group first, since changing them may clear the set-id bits of the mode. The
// mode comes last, when the file holds nothing that its final readers may not see.
bool AtomicFile::takeOverOldFile() {
    if (!existed) {
        const std::optional<mode_t> mask = currentUmask();
        return !mask || ::fchmod(fd, 0666 & ~*mask) == 0 || fail(kCannotWrite, errno);
    }
    if (!keepOwnership(fd, old))
        return fail(kCannotWrite, errno);
    if (Reason kept = copyExtendedAttributes(targetPath, fd); kept.pattern()) {
        problem = kept;
        return false;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 || fail(kCannotWrite, errno);
}

bool AtomicFile::write(std::string_view contents) {
    return !problem.pattern() && (writeAll(fd, contents) || fail(kCannotWrite, errno));
}

Reason AtomicFile::commit() {
    if (!problem.pattern() && ::fsync(fd) != 0)
        fail(kCannotWrite, errno);
    if (!problem.pattern())
        nameTemporary();
    if (!problem.pattern() && ::close(std::exchange(fd, -1)) != 0)
        fail(kCannotWrite, errno);
    if (!problem.pattern() && stillTheCheckedTarget() &&
        ::renameat(folderFd, temporaryName.c_str(), folderFd, name.c_str()) != 0)
        fail(translatable("Reason", "cannot replace: %1"), errno);
    if (problem.pattern()) {
        discard();
        return problem;
    }
    temporaryName.clear();
    return syncFolder(folderFd);
}

// A file without a name gets one now, for the rename; until then a crash left nothing.
bool AtomicFile::nameTemporary() {
    if (!temporaryName.empty())
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return giveRandomName([this, &self](const char* random) {
        return ::linkat(AT_FDCWD, self.c_str(), folderFd, random, AT_SYMLINK_FOLLOW) == 0;
    });
}

// Right before the rename: what stands at the name must be what was checked, or nothing
// when nothing was there. Whatever took its place is left alone.
bool AtomicFile::stillTheCheckedTarget() {
    struct stat now {};
    const bool exists = ::fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    const bool same =
        exists == existed &&
        (!exists || (S_ISREG(now.st_mode) && now.st_dev == old.st_dev && now.st_ino == old.st_ino));
    if (!same)
        problem = Reason(translatable(
            "Reason",
            "the file was replaced while it was being saved; what took its place was kept"));
    return same;
}

void AtomicFile::discard() {
    if (fd >= 0)
        ::close(std::exchange(fd, -1));
    if (!temporaryName.empty())
        ::unlinkat(folderFd, std::exchange(temporaryName, {}).c_str(), 0);
}

Reason writeFileAtomically(const std::string& path, std::string_view contents) {
    AtomicFile file(path);
    file.write(contents);
    return file.commit();
}
