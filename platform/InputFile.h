#pragma once

#include "Reason.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

struct InputFile {
    FilePointer file; // null when refused
    Reason failure;
    std::uint64_t size = 0; // in bytes, when opened
};

// Opens a regular file of at most `maxBytes` for reading, without reading any of it.
// Folders, named pipes, devices and sockets are refused before they are opened, so none
// can block or feed the reader for ever; the opened file is checked once more, in case the
// name changed hands in between.
InputFile openRegularFile(const std::string& path, std::uint64_t maxBytes);

// The reason given for a file past `maxBytes`, whenever that shows.
Reason tooLargeReason(std::uint64_t maxBytes);
