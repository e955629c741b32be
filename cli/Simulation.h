#pragma once

#include "SimOptions.h"

#include <ostream>

enum ExitStatus { kExitSuccess = 0, kExitFileError = 1, kExitUsage = 2 };

// Loads the circuit and runs it as a circuit window would be stepped: the lights settle
// after loading, after every toggle and after every step, so every level reported is the
// level the window would show.
int runSimulation(const SimOptions& options, std::ostream& out, std::ostream& err);
