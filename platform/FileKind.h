#pragma once

#include <sys/stat.h>

// What a file that is not a regular one is, for messages ("a folder", "a named pipe"...);
// null for a regular file.
const char* nonRegularKind(mode_t mode);

// Why such a file is not read ("cannot read a folder"), as a Reason's pattern; null for a
// regular file.
const char* cannotReadReason(mode_t mode);

// Why such a file is not replaced by a save ("cannot replace a folder"), likewise.
const char* cannotReplaceReason(mode_t mode);
