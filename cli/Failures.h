#pragma once

#include "SimOptions.h"

#include <ostream>
#include <string>

enum ExitStatus { kExitSuccess = 0, kExitFileError = 1, kExitUsage = 2 };

// One line on standard error, "torvane-sim: " and the message, and the status for it.
inline int fileError(std::ostream& err, const std::string& message) {
    err << "torvane-sim: " << message << '\n';
    return kExitFileError;
}

inline int usageError(std::ostream& err, const std::string& message) {
    err << "torvane-sim: " << message << '\n' << kSimUsage << '\n';
    return kExitUsage;
}
