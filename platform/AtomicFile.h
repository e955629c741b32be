#pragma once

#include "Reason.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

// Replaces the file at a path so that the old file stays intact unless everything was
// written: the data go to a temporary file in the same folder, which is renamed over the
// old one at the end, and the folder is synced so that the new name survives a crash.
//
// A symbolic link is followed to the file it ends at, which is replaced in its own folder;
// the link itself stays. The replacement keeps the old file's permissions, its extended
// attributes (access control lists among them), and its owner and group where the process
// may set them; a new file gets what the umask leaves of 0666.
//
// The temporary file is private to its owner until it has every permission and attribute
// of the old one, and has no name at all while it is written where the file system allows
// that, so a killed save leaves nothing behind. Where it must have a name, the name is
// random; temporaries that an earlier, killed save of this user left beside the file are
// removed when saving there.
//
// Refused with the reason, before anything is written: a target that exists and is not a
// regular file (a folder, a named pipe, a device, a socket, or a link to one), and a file
// that may not be written. The latter is a file this user lacks write permission for, or
// one with no write permission for anyone: root may write anything, but a file marked
// read-only is meant to stay as it is, and a rename would pass over that mark unseen.
// Refused at the end, with nothing replaced: a target that is no longer the file that
// was checked (swapped for another file, a link or a pipe meanwhile).
class AtomicFile {
public:
    // Checks the target and prepares the temporary file; failure() says why not.
    explicit AtomicFile(const std::string& path);
    // Throws away what was written unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // No reason while everything went well so far.
    const Reason& failure() const { return problem; }
    // Appends to the new contents; false (with the failure) when they cannot be written.
    bool write(std::string_view contents);
    // Puts the new file in the old one's place. No reason on success, else the reason.
    Reason commit();

private:
    bool fail(const char* pattern, int error); // a Reason's pattern and the errno for its %1
    bool prepare(const std::string& path);
    bool createTemporary();
    bool takeOverOldFile();
    bool nameTemporary();
    template <typename Create> bool giveRandomName(Create create);
    bool stillTheCheckedTarget();
    void discard();

    Reason problem;
    int folderFd = -1;
    int fd = -1;
    std::string name;          // the target, in its folder
    std::string temporaryName; // empty while the temporary has no name
    std::string targetPath;
    bool existed = false;
    struct stat old {};
};

// The whole replacement at once. No reason on success, else the reason.
Reason writeFileAtomically(const std::string& path, std::string_view contents);
