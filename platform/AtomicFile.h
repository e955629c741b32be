#pragma once

#include <string>
#include <string_view>

// Replaces the file at `path` with `contents` so that the old file stays intact unless
// everything was written: the data go to a temporary file beside it, which is renamed
// over the target at the end. Returns an empty string on success, else the reason.
std::string writeFileAtomically(const std::string& path, std::string_view contents);
