#pragma once

#include "model/Simulation.h"

#include <string>
#include <vector>

// Runs a test vector file's text on a loaded simulation and returns one message per
// failing row or fault of the file ("LINE: ..."); none when every row passed.
//
// The text: `#` starts a comment, blank lines are skipped; the first line is the header,
// input names (SWITCHes), `|`, output names, optionally headed by the column `steps`;
// each further line gives a value per column, 0, 1 or x (left as it is, not checked), or
// is `reset`. Without a steps column a row runs until a step changes no level, and fails
// when that does not come within one step more than the circuit has elements.
std::vector<std::string> runVectors(Simulation& simulation, const std::string& text);
