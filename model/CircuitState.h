#pragma once

#include "ElementState.h"

#include <vector>

// The state of every element of a circuit, one array per field, indexed by the element's
// position in the circuit. The arrays lie in one block at distances that keep each from
// starting just past another within a 4 KiB page: a copy between two arrays placed so
// (as two vectors of one size often are) runs some twenty times slower on current x86
// processors, and the commit of every step is such a copy.
class CircuitState {
public:
    std::size_t size() const { return count; }
    void reserve(std::size_t capacity);
    void insert(std::size_t position, const ElementState& state);
    void append(const ElementState& state) { insert(count, state); }
    ElementState erase(std::size_t position);
    ElementState get(std::size_t position) const;

    int16_t* column(Field f) { return block.data() + fieldIndex(f) * stride; }
    const int16_t* column(Field f) const { return block.data() + fieldIndex(f) * stride; }
    int16_t& at(Field f, std::size_t position) { return column(f)[position]; }
    int16_t at(Field f, std::size_t position) const { return column(f)[position]; }

    // The second phase of a step: every element takes its pending level.
    void commit();

private:
    std::vector<int16_t> block;
    std::size_t stride = 0; // from the start of one array to the next
    std::size_t count = 0;
};
