#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A logic level: 0 is low, 1 is high; elements produce nothing else, which lets the gates'
// rules be plain bitwise operations. One byte, so that the levels of the largest circuit
// a file can hold stay in a core's first-level cache while it steps.
using Level = uint8_t;

// The levels of an element that a step reads and changes.
enum class Field : uint8_t {
    Output,  // the committed level: what the elements reading this one see
    Pending, // the next level, written by evaluate and taken over by commit
    Shown,   // the level the picture shows: a SWITCH's, a LIGHT's at its last evaluation
};
constexpr std::size_t kLevelFields = 3;

// A CLOCK's 16-bit counters.
enum class Counter : uint8_t {
    Period, // steps between two changes of level
    Count,  // steps since the last change
};
constexpr std::size_t kCounterFields = 2;

// What stepping reads and changes of an element besides its links. An element outside a
// circuit keeps this itself; a circuit keeps that of its elements in one array per field
// (CircuitState), so that a step streams through arrays.
struct ElementState {
    std::array<Level, kLevelFields> levels{};
    std::array<int16_t, kCounterFields> counters{10, 0}; // a CLOCK at rate 1

    Level& operator[](Field f) { return levels[static_cast<std::size_t>(f)]; }
    Level operator[](Field f) const { return levels[static_cast<std::size_t>(f)]; }
    int16_t& operator[](Counter c) { return counters[static_cast<std::size_t>(c)]; }
    int16_t operator[](Counter c) const { return counters[static_cast<std::size_t>(c)]; }
    friend bool operator==(const ElementState&, const ElementState&) = default;
};
