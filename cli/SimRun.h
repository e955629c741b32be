#pragma once

#include "SimOptions.h"

#include <ostream>

enum ExitStatus { kExitSuccess = 0, kExitFileError = 1, kExitUsage = 2 };

// Loads the circuit and runs it on the same Simulation a circuit window uses, so every
// level reported is the level the window would show.
int runSimulation(const SimOptions& options, std::ostream& out, std::ostream& err);
