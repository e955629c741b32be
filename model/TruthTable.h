#pragma once

#include "BitParallelCircuit.h"
#include "Circuit.h"
#include "Settler.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The truth table of a circuit: every SWITCH an input and every LIGHT an output, in
// circuit order, one row per combination of the inputs counting up in binary with the
// first input as the most significant bit. Each row is settled from the circuit's state
// when the table was made, with the switches set to the row's levels in input order.
// Rows are settled 64 at a time (a batch) on a BitParallelCircuit.
class TruthTable {
public:
    static constexpr std::size_t kMostInputs = 24;

    // The circuit as every row starts from it: for a file, as just loaded. A circuit
    // with more than kMostInputs switches may be made into a table but not settled.
    explicit TruthTable(const Circuit& circuit);

    const std::vector<uint32_t>& inputs() const { return switches; }
    const std::vector<uint32_t>& outputs() const { return lights; }
    std::size_t inputCount() const { return switches.size(); }
    std::size_t outputCount() const { return lights.size(); }
    uint64_t rowCount() const { return uint64_t{1} << switches.size(); }
    uint64_t batchCount() const { return (rowCount() + kRowsPerWord - 1) / kRowsPerWord; }
    // One past the last row of a batch.
    uint64_t batchEnd(uint64_t batch) const {
        return std::min(rowCount(), (batch + 1) * kRowsPerWord);
    }

    // The names of the inputs, "|" and the names of the outputs, separated by spaces.
    const std::string& header() const { return headerLine; }
    // The level of an input in a row.
    bool input(uint64_t row, std::size_t input) const {
        return (row >> (switches.size() - 1 - input) & 1) != 0;
    }

    // Settles the rows of one batch (rows 64 * batch on); then output() reads them.
    void settleBatch(uint64_t batch);
    // What the last batch settled read of an output in one of its rows.
    Reading output(uint64_t row, std::size_t output) const;
    // The row's line, as the header lays it out: the last batch settled must hold it.
    void appendRow(uint64_t row, std::string& text) const;

private:
    RowWord inputLevels(std::size_t input, uint64_t batch) const;

    std::vector<uint32_t> switches, lights;
    std::string headerLine;
    BitParallelCircuit rows;
    std::vector<RowWord> levels;
    std::vector<RowReadings> readings;
    uint64_t settledBatch = 0;
};

// One row settled alone on the circuit itself, the ordinary way: from `start`, each input
// set as Change Switch sets it, then the settling rule. The yardstick the bit-parallel
// rows are checked and measured against; `settler` then holds the row's readings.
void settleRowAlone(Simulation& simulation, std::span<const ElementState> start,
                    const TruthTable& table, uint64_t row, Settler& settler);
