#pragma once

#include "ElementState.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

// The state of every element of a circuit, one array per field, indexed by the element's
// cell. Cells are handed out in the order elements arrive; the step plan then puts them in
// the order it steps them (arrange), so that each run of one kind reads and writes one
// stretch of every array.
//
// The output array has as many cells again past the elements' for the copies of levels a
// step keeps. The output and pending arrays start half a page apart modulo the 4 KiB page:
// a copy between two arrays placed so that the target starts just past the source within a
// page runs many times slower on current x86 processors, and the commit of every step is
// such a copy.
class CircuitState {
public:
    std::size_t size() const { return count; }
    void reserve(std::size_t capacity);
    // Gives the state a new cell at the end; returns the cell.
    uint32_t append(const ElementState& state);
    ElementState get(uint32_t cell) const;
    void set(uint32_t cell, const ElementState& state);

    Level* column(Field f) { return block.levels.get() + offset[static_cast<std::size_t>(f)]; }
    const Level* column(Field f) const {
        return block.levels.get() + offset[static_cast<std::size_t>(f)];
    }
    int16_t* column(Counter c) { return block.counters.get() + static_cast<std::size_t>(c) * room; }
    const int16_t* column(Counter c) const {
        return block.counters.get() + static_cast<std::size_t>(c) * room;
    }
    Level& at(Field f, uint32_t cell) { return column(f)[cell]; }
    Level at(Field f, uint32_t cell) const { return column(f)[cell]; }
    int16_t& at(Counter c, uint32_t cell) { return column(c)[cell]; }
    int16_t at(Counter c, uint32_t cell) const { return column(c)[cell]; }

    // Puts every cell's state where `from` says: cell i takes what cell from[i] held. Within
    // the room reserved, this allocates nothing.
    void arrange(std::span<const uint32_t> from);

    // The second phase of a step: every element takes its pending level.
    void commit() { std::copy_n(column(Field::Pending), count, column(Field::Output)); }

private:
    struct Block {
        std::unique_ptr<Level[]> levels;
        std::unique_ptr<int16_t[]> counters;
    };
    void allocate(Block& into) const;

    Block block;
    Block spare;                                    // what arrange builds in, then swaps in
    std::array<std::size_t, kLevelFields> offset{}; // of each level array in `levels`
    std::size_t room = 0;                           // cells reserved
    std::size_t count = 0;
};
