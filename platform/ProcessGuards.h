#pragma once

// Start-up measures, taken before any file is opened, so that a failed write neither goes
// unseen nor ends the process.

// Puts /dev/null, opened for reading only, on each of descriptors 0 to 2 that is closed.
// A file opened later can then not take the place of a standard stream, and writing to a
// standard stream that was closed still fails, as it would have. False when /dev/null
// cannot be opened.
bool ensureStandardDescriptorsOpen();

// Writing to a pipe whose reader went away, or past the file size limit, then fails with
// an error the caller reports, instead of ending the process by a signal and losing
// whatever it had not saved.
void ignoreWriteSignals();
