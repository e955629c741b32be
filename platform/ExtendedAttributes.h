#pragma once

#include "Reason.h"

#include <string>

// Copies every extended attribute of the file at `from` (not following a link), access
// control lists among them, onto the open file `to`. No reason on success, else the
// reason naming the attribute that could not be copied. A file system without extended
// attributes has none to copy.
Reason copyExtendedAttributes(const std::string& from, int to);
