#pragma once

#include "Settler.h"
#include "TestVectors.h"
#include "platform/Reason.h"

#include <atomic>
#include <string>
#include <vector>

// What one row of values gave on a circuit.
struct RowOutcome {
    int line = 0;
    bool settled = true;  // false for a row that was to settle and did not
    std::string expected; // per output: '0', '1', or 'x' when not checked
    std::string actual;   // per output: '0', '1', or '~' for no level kept

    bool passed() const;
    // "expected NAME=V ..., got NAME=V ..." over the outputs that differ, after "does not
    // settle" for a row that did not.
    std::string describeFailure(const TestVectors& vectors) const;
};

// A vector file run on one circuit: each row's outcome, or the one problem (a name the
// circuit lacks, an input that is no SWITCH) that kept any from running.
struct CircuitTestRun {
    std::string problem;          // in English, empty for none
    Reason problemReason;         // the same as a pattern with its arguments
    std::vector<RowOutcome> rows; // resets left out
    std::size_t passed() const;
    std::size_t failed() const { return rows.size() - passed(); }
};

// Runs the rows in order on the circuit as it stands (for a file: just loaded), so state
// carries over from row to row: each row sets its inputs as Change Switch does, in column
// order, then runs its steps, or settles (Settler); `reset` resets the circuit as Reset
// does. With `stop`, the rows end early once it is set, the rows run so far kept.
CircuitTestRun runTestVectors(const TestVectors& vectors, Simulation& simulation,
                              const std::atomic<bool>* stop = nullptr);
