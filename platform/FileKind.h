#pragma once

#include <sys/stat.h>

// What a file that is not a regular one is, for messages ("a folder", "a named pipe"...);
// null for a regular file.
const char* nonRegularKind(mode_t mode);
