#pragma once

#include "Reason.h"

#include <string>

struct LinkTarget {
    std::string path; // empty when the links cannot be followed
    Reason failure;   // why not
};

// The file a write to `path` lands on: the end of the chain of symbolic links that starts
// there, or the path itself when it is no link. A link to a name that does not exist yet
// ends at the file a write would create.
LinkTarget followLinks(const std::string& path);
