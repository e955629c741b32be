// The state arrays move every field of every element along when elements are inserted and
// erased anywhere, across the growth from small arrays to page-spaced ones.

#include "model/CircuitState.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(CircuitState, InsertAndEraseKeepEveryFieldInPlaceThroughGrowth) {
    CircuitState state;
    std::vector<ElementState> expected;
    std::mt19937 random(3);
    int16_t next = 1;
    const auto check = [&](int operation) {
        ASSERT_EQ(state.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            for (std::size_t f = 0; f < kFieldCount; ++f)
                ASSERT_EQ(state.at(static_cast<Field>(f), i), expected[i][f])
                    << "operation " << operation << ", element " << i << ", field " << f;
        }
    };
    for (int operation = 0; operation < 12000; ++operation) {
        // Grows to some 2400 elements, past the size from which arrays are page-spaced.
        if (expected.empty() || random() % 5 < 3) {
            const std::size_t at = random() % (expected.size() + 1);
            ElementState s{};
            for (int16_t& field : s)
                field = next++;
            state.insert(at, s);
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), s);
        } else {
            const std::size_t at = random() % expected.size();
            EXPECT_EQ(state.erase(at), expected[at]);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (operation % 100 == 0 || operation == 11999)
            check(operation);
    }
    state.commit();
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(state.at(Field::Output, i), expected[i][fieldIndex(Field::Pending)]);
}
