#pragma once

// Puts /dev/null, opened for reading only, on each of descriptors 0 to 2 that is closed.
// A file opened later can then not take the place of standard output, and writing to a
// standard stream that was closed still fails, as it would have. False when /dev/null
// cannot be opened.
bool ensureStandardDescriptorsOpen();
