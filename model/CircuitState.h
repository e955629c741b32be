#pragma once

#include "ElementState.h"

#include <array>
#include <vector>

// The state of every element of a circuit, one array per field, indexed by the element's
// position in the circuit.
class CircuitState {
public:
    std::size_t size() const { return columns[0].size(); }
    void reserve(std::size_t count);
    void insert(std::size_t position, const ElementState& state);
    ElementState erase(std::size_t position);

    int16_t* column(Field f) { return columns[fieldIndex(f)].data(); }
    int16_t& at(Field f, std::size_t position) { return columns[fieldIndex(f)][position]; }
    int16_t at(Field f, std::size_t position) const { return columns[fieldIndex(f)][position]; }

    // The second phase of a step: every element takes its pending level.
    void commit();

private:
    std::array<std::vector<int16_t>, kFieldCount> columns;
};
