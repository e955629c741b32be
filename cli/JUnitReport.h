#pragma once

#include "model/TestVectors.h"
#include "model/VectorRunner.h"

#include <string>
#include <vector>

// What testing one circuit file gave: its rows, or why none ran.
struct CircuitReport {
    std::string path;
    std::string refusal; // the file could not be loaded: the reason, as reported
    CircuitTestRun run;  // with a problem when the vectors did not fit the circuit
};

// The JUnit XML that autograders and CI servers read: one test suite per circuit file,
// one test case per row, named VECTORS:LINE; a file refused or a vector file that does
// not fit the circuit is one test case in error.
std::string junitReport(const std::string& vectorsPath, const TestVectors& vectors,
                        const std::vector<CircuitReport>& reports);
