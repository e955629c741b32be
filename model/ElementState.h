#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A logic level: 0 is low, anything else is high. Elements produce only 0 and 1.
using Level = int16_t;

// What stepping reads and changes of an element besides its links, one 16-bit field each.
// An element outside a circuit keeps these itself; a circuit keeps those of its elements
// in one array per field (CircuitState), so that a step streams through arrays.
enum class Field : uint8_t {
    Output,  // the committed level: what the elements reading this one see
    Pending, // the next level, written by evaluate and taken over by commit
    Shown,   // the level the picture shows: a SWITCH's, a LIGHT's at its last evaluation
    Period,  // CLOCK: steps between two changes of level
    Count,   // CLOCK: steps since the last change
};
constexpr std::size_t kFieldCount = 5;

using ElementState = std::array<int16_t, kFieldCount>;

// Low, showing the picture at rest; a CLOCK at rate 1.
constexpr ElementState kNewElementState{0, 0, 0, 10, 0};

constexpr std::size_t fieldIndex(Field f) {
    return static_cast<std::size_t>(f);
}
