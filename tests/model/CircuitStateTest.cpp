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
            state.arrange(from);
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
