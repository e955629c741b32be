#pragma once

#include <string>

// Whether two names lead to one file: the same file when both exist, else the same path
// once links, dots and repeated slashes are resolved.
bool sameFile(const std::string& a, const std::string& b);
