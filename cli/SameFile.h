#pragma once

#include <string>

// Whether two names lead to one file: the same file when both exist (hard links too), else
// the same place a write would land once links (existing or not), dots and repeated
// slashes are resolved.
bool sameFile(const std::string& a, const std::string& b);
