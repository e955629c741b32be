#pragma once

#include "FileResult.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One line of a vector file after its header: a reset, or a row of values.
struct VectorRow {
    int line = 0;
    bool reset = false;
    uint32_t steps = 0;  // with a steps column: how many steps to run
    std::string inputs;  // per input column: '0', '1', or 'x' to leave it as it is
    std::string outputs; // per output column: '0', '1', or 'x' not to check it
};

// A file of test vectors: a header of input names, '|' and output names (optionally first
// the word `steps`), then rows of values in those columns and `reset` lines. '#' starts a
// comment; blank lines are ignored.
struct TestVectors {
    static constexpr uint32_t kMostSteps = 1000000;

    int headerLine = 0;
    bool hasSteps = false; // rows say how many steps to run, instead of settling
    std::vector<std::string> inputNames, outputNames;
    std::vector<VectorRow> rows; // in file order, resets among them
};

// Reads a vector file's text; a failure names the line and what is wrong with it.
FileResult parseTestVectors(std::string_view text, TestVectors& vectors);
// Reads a vector file; a failure says why it cannot be read (no line) or, with its line,
// what is malformed in it.
FileResult loadTestVectors(const std::string& path, TestVectors& vectors, bool& malformed);
