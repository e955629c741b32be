#pragma once

#include "SimOptions.h"

#include <ostream>

// Runs the vector file against every circuit of the options, several at once, and prints
// for each circuit in argument order its failing rows and a count, then the count over all
// of them; with a JUnit file, writes that too. The status is 0 when every row of every
// circuit passed, 1 when any failed or a circuit was refused, 2 when the vector file is
// malformed (before any circuit ran).
int runVectorTests(const SimOptions& options, std::ostream& out, std::ostream& err);
