#pragma once

#include "Failures.h"
#include "SimOptions.h"

#include <ostream>

class Simulation;

// Loads the circuit and runs it on the same Simulation a circuit window uses, so every
// level reported is the level the window would show.
int runSimulation(const SimOptions& options, std::ostream& out, std::ostream& err);
// The same on a simulation the caller keeps, empty at the start.
int runSimulation(const SimOptions& options, Simulation& simulation, std::ostream& out,
                  std::ostream& err);
