// The state arrays keep every field of every cell through growth from small arrays to
// page-spaced ones, and through the rearranging a step plan does.

#include "model/CircuitState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// A state whose counters differ from those of every other made before it, and whose levels
// differ from those of its neighbours.
ElementState distinctState(int n) {
    ElementState s;
    for (std::size_t f = 0; f < kLevelFields; ++f)
        s.levels[f] = static_cast<Level>(n * 3 + static_cast<int>(f));
    for (std::size_t c = 0; c < kCounterFields; ++c)
        s.counters[c] = static_cast<int16_t>(n * 2 + static_cast<int>(c));
    return s;
}

void expectCells(const CircuitState& state, const std::vector<ElementState>& expected) {
    ASSERT_EQ(state.size(), expected.size());
    for (uint32_t cell = 0; cell < expected.size(); ++cell) {
        ASSERT_EQ(state.get(cell), expected[cell]) << "cell " << cell;
        ASSERT_EQ(state.at(Field::Shown, cell), expected[cell][Field::Shown]);
        ASSERT_EQ(state.at(Counter::Count, cell), expected[cell][Counter::Count]);
    }
}

} // namespace

TEST(CircuitState, AppendedCellsKeepEveryFieldThroughGrowth) {
    CircuitState state;
    std::vector<ElementState> expected;
    // Some 9000 cells: past the size from which arrays are page-spaced, grown many times.
    for (int n = 0; n < 9000; ++n) {
        expected.push_back(distinctState(n));
        ASSERT_EQ(state.append(expected.back()), static_cast<uint32_t>(n));
        if (n % 997 == 0)
            expectCells(state, expected);
    }
    expectCells(state, expected);
}

TEST(CircuitState, ArrangeMovesEveryFieldAndCommitCopiesPendingToOutput) {
    for (const std::size_t size : {std::size_t{7}, std::size_t{5000}}) {
        SCOPED_TRACE(size);
        CircuitState state;
        state.reserve(size);
        std::vector<ElementState> before;
        for (std::size_t n = 0; n < size; ++n) {
            before.push_back(distinctState(static_cast<int>(n)));
            state.append(before.back());
        }
        std::vector<uint32_t> from(size);
        std::iota(from.begin(), from.end(), 0);
        std::shuffle(from.begin(), from.end(), std::mt19937(5));
        // Twice, so that the block arranged into is used again.
        for (int round = 0; round < 2; ++round) {
            state.arrange(from, {});
            std::vector<ElementState> after(size);
            for (std::size_t cell = 0; cell < size; ++cell)
                after[cell] = before[from[cell]];
            expectCells(state, after);
            before = after;
        }
        state.commit();
        for (uint32_t cell = 0; cell < size; ++cell) {
            ASSERT_EQ(state.at(Field::Output, cell), before[cell][Field::Pending]);
            ASSERT_EQ(state.at(Field::Pending, cell), before[cell][Field::Pending]);
        }
    }
}

namespace {

// A step on the state as the plan runs one: the LIGHTs' pass writes their outputs, the
// evaluated cells get new pending levels, then the commit. Returns what every cell must
// read as afterwards, given what they read before.
std::vector<ElementState> stepOnce(CircuitState& state, const CircuitState::Layout& layout,
                                   std::vector<ElementState> cells, int round) {
    const CircuitState::StepColumns c = state.beginStep();
    for (uint32_t cell = 0; cell < cells.size(); ++cell) {
        ElementState& s = cells[cell];
        if (cell < layout.lights) {
            c.output[cell] = static_cast<Level>(100 + round + cell);
            s[Field::Shown] = c.output[cell];
        } else if (cell < layout.steady) {
            EXPECT_EQ(c.evaluatedPending[cell], s[Field::Pending]) << "cell " << cell;
            c.pending[cell] = static_cast<Level>(200 + round + cell);
            s[Field::Pending] = c.pending[cell];
        }
        s[Field::Output] = s[Field::Pending];
    }
    state.commit();
    return cells;
}

} // namespace

// Committed by swapping the arrays, a step must read as a copying commit would leave it,
// step after step, through settling, and after a change from outside a step.
TEST(CircuitState, StepsCommittedBySwappingReadAsCopyingCommits) {
    const CircuitState::Layout layout{.lights = 3, .steady = 6};
    CircuitState state;
    std::vector<ElementState> cells;
    for (int n = 0; n < 9; ++n) {
        cells.push_back(distinctState(n));
        state.append(cells.back());
    }
    std::vector<uint32_t> from(cells.size());
    std::iota(from.begin(), from.end(), 0);
    state.arrange(from, layout);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        cells = stepOnce(state, layout, cells, round);
        expectCells(state, cells);
        cells = stepOnce(state, layout, cells, round + 10);
        expectCells(state, cells);
        const CircuitState::SettleColumns settle = state.beginSettle();
        for (uint32_t light = 0; light < layout.lights; ++light) {
            settle.output[light] = static_cast<Level>(50 + round + light);
            if (settle.shown)
                settle.shown[light] = settle.output[light];
            cells[light][Field::Output] = cells[light][Field::Shown] = settle.output[light];
        }
        expectCells(state, cells);
        // A change of one output, as an element makes it: nothing else changes with it.
        const uint32_t changed = static_cast<uint32_t>(round) * 3 + 1;
        state.at(Field::Output, changed) = 77;
        cells[changed][Field::Output] = 77;
        expectCells(state, cells);
    }
}
