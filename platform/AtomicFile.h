#pragma once

#include <string>
#include <string_view>

// Replaces the file at `path` with `contents` so that the old file stays intact unless
// everything was written: the data go to a temporary file beside it, which is renamed over
// it at the end, and the folder is synced so that the new name survives a crash.
//
// A symbolic link is followed to the file it ends at, which is replaced in its own folder;
// the link itself stays. The replacement keeps the old file's permissions, and its owner
// and group where the process may set them; a new file gets what the umask leaves of 0666.
//
// Refused with the reason, before anything is written: a target that exists and is not a
// regular file (a folder, a named pipe, a device, a socket, or a link to one), and a file
// that may not be written. The latter is a file this user lacks write permission for, or
// one with no write permission for anyone: root may write anything, but a file marked
// read-only is meant to stay as it is, and a rename would pass over that mark unseen.
//
// Returns an empty string on success, else the reason.
std::string writeFileAtomically(const std::string& path, std::string_view contents);
