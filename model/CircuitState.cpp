#include "CircuitState.h"

#include <algorithm>

void CircuitState::reserve(std::size_t count) {
    for (auto& column : columns)
        column.reserve(count);
}

void CircuitState::insert(std::size_t position, const ElementState& state) {
    for (std::size_t f = 0; f < kFieldCount; ++f)
        columns[f].insert(columns[f].begin() + static_cast<std::ptrdiff_t>(position), state[f]);
}

ElementState CircuitState::erase(std::size_t position) {
    ElementState state{};
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        state[f] = columns[f][position];
        columns[f].erase(columns[f].begin() + static_cast<std::ptrdiff_t>(position));
    }
    return state;
}

void CircuitState::commit() {
    const auto& pending = columns[fieldIndex(Field::Pending)];
    std::copy(pending.begin(), pending.end(), columns[fieldIndex(Field::Output)].begin());
}
