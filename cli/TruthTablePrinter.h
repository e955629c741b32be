#pragma once

#include <ostream>
#include <string>

// Loads the circuit and prints its truth table (see model/TruthTable): the header line,
// then one line per row. A circuit with more inputs than a table may have is refused.
int printTruthTable(const std::string& path, std::ostream& out, std::ostream& err);
