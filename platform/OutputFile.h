#pragma once

#include <string>

// An output named by the user that is written as it goes (a dump), unlike a saved file,
// which replaces the old one at the end.

// Empty when `path`, through its links, is a regular file or nothing yet; else the reason
// it is refused ("cannot write a named pipe"), so that nothing blocks on a pipe with no
// reader or pours into a device.
std::string outputRefusal(const std::string& path);

struct OutputDescriptor {
    int fd = -1;         // -1 when refused
    std::string failure; // why
};

// Opens `path` for writing from its start, creating it with what the umask leaves of
// 0666. The opened file is checked once more, in case the name changed hands after the
// check; opening never waits for a pipe's reader.
OutputDescriptor openOutputFile(const std::string& path);
