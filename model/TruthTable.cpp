/*
 * Settles a circuit for every combination of its SWITCH levels, one bit of a word per row. The
 * constructor fixes the columns and the header; settleBatch then builds a word of levels per
 * input, has the bit-parallel circuit settle them and keeps the readings, from which output and
 * appendRow pick single bits. Those readings belong to the batch settled last, so settleBatch
 * comes before either and again for each further batch. settleRowAlone uses none of this and works
 * through one row on an ordinary Simulation.
 */
#include "TruthTable.h"

#include "ElementKinds.h"
#include "ElementNames.h"

namespace {

// A word's bits are the rows of a batch, the row with the lowest number in bit 0, so an
// input on one of the six lowest bits of the row number has the same pattern in every
// batch.
constexpr RowWord kLowBitPatterns[] = {0xAAAAAAAAAAAAAAAA, 0xCCCCCCCCCCCCCCCC, 0xF0F0F0F0F0F0F0F0,
                                       0xFF00FF00FF00FF00, 0xFFFF0000FFFF0000, 0xFFFFFFFF00000000};
constexpr unsigned kLowBits = 6;

std::vector<uint32_t> positionsOf(const Circuit& circuit, primID kind) {
    std::vector<uint32_t> positions;
    for (uint32_t i = 0; i < circuit.size(); ++i) {
        if (circuit.at(i)->getID() == kind)
            positions.push_back(i);
    }
    return positions;
}

void appendNames(const Circuit& circuit, const std::vector<uint32_t>& positions,
                 std::string& text) {
    for (uint32_t position : positions) {
        text += ' ';
        text += columnName(circuit, position);
    }
}

} // namespace

TruthTable::TruthTable(const Circuit& circuit)
    : switches(positionsOf(circuit, pSWITCH)), lights(positionsOf(circuit, pLIGHT)), rows(circuit),
      levels(switches.size()), readings(lights.size()) {
    appendNames(circuit, switches, headerLine);
    headerLine += " |";
    appendNames(circuit, lights, headerLine);
    // Every name brought a space before it, so the line starts with one too many; without switches
    // it is the bar's.
    headerLine.erase(0, 1);
}

RowWord TruthTable::inputLevels(std::size_t input, uint64_t batch) const {
    const std::size_t bit = switches.size() - 1 - input;
    if (bit < kLowBits)
        return kLowBitPatterns[bit];
    // Higher row bits are the batch number's own and hold for the whole batch: with 8 switches,
    // input 0 is row bit 7, thus batch bit 1, high in batches 2 and 3.
    return (batch >> (bit - kLowBits) & 1) != 0 ? ~RowWord{0} : 0;
}

void TruthTable::settleBatch(uint64_t batch) {
    for (std::size_t i = 0; i < switches.size(); ++i)
        levels[i] = inputLevels(i, batch);
    const uint64_t inBatch = batchEnd(batch) - batch * kRowsPerWord;
    // Under six switches the only batch is short: 3 give 8 rows and mask 0xFF. A full word is
    // handled apart because shifting by the word's width is undefined.
    const RowWord rowMask = inBatch == kRowsPerWord ? ~RowWord{0} : (RowWord{1} << inBatch) - 1;
    rows.settle(switches, levels, rowMask, lights, readings);
    settledBatch = batch;
}

Reading TruthTable::output(uint64_t row, std::size_t output) const {
    const unsigned bit = static_cast<unsigned>(row - settledBatch * kRowsPerWord);
    const RowReadings& r = readings[output];
    if ((r.unsettled >> bit & 1) != 0)
        return Reading::Unsettled;
    return (r.high >> bit & 1) != 0 ? Reading::High : Reading::Low;
}

// Written in place: a table of many outputs is tens of megabytes of these.
void TruthTable::appendRow(uint64_t row, std::string& text) const {
    const std::size_t start = text.size();
    // Two characters a column, plus bar and newline: 3 inputs and 2 outputs take 12.
    text.resize(start + 2 * (switches.size() + lights.size()) + 2);
    char* at = text.data() + start;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        *at++ = input(row, i) ? '1' : '0';
        *at++ = ' ';
    }
    *at++ = '|';
    const unsigned bit = static_cast<unsigned>(row - settledBatch * kRowsPerWord);
    for (const RowReadings& r : readings) {
        *at++ = ' ';
        *at++ = (r.unsettled >> bit & 1) != 0 ? '~' : (r.high >> bit & 1) != 0 ? '1' : '0';
    }
    *at = '\n';
}

void settleRowAlone(Simulation& simulation, std::span<const ElementState> start,
                    const TruthTable& table, uint64_t row, Settler& settler) {
    Circuit& circuit = simulation.circuit();
    circuit.restoreState(start);
    for (std::size_t i = 0; i < table.inputCount(); ++i)
        simulation.setSwitch(*circuit.at(table.inputs()[i]), table.input(row, i));
    settler.settle(simulation);
}
