#pragma once

#include "Failures.h"
#include "SimOptions.h"

#include <ostream>

// Loads the circuit and runs it as a circuit window would be stepped: the lights settle
// after loading, after every toggle and after every step, so every level reported is the
// level the window would show.
int runSimulation(const SimOptions& options, std::ostream& out, std::ostream& err);
