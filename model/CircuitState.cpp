/*
 * Grows, fills and reorders the per-field arrays that hold the cells' state. Both blocks share one
 * set of offsets, so arrange can build every column in the spare block and swap it in without
 * allocating. Appending and arranging work on whole columns, so they first call stopStepping to
 * bring each field back to its own array.
 */
#include "CircuitState.h"

#include <algorithm>

namespace {

constexpr std::size_t kPage = 4096;

std::size_t pageRounded(std::size_t bytes) {
    // 4096 stays 4096, while 4097 becomes 8192.
    return (bytes + kPage - 1) / kPage * kPage;
}

} // namespace

// Left uninitialised: a cell is written before it is read, and untouched memory costs no
// page faults, which a load of a large circuit would otherwise pay for twice.
void CircuitState::allocate(Block& block) const {
    block.levels = std::make_unique_for_overwrite<Level[]>(offset.back() + room);
    block.counters = std::make_unique_for_overwrite<int16_t[]>(kCounterFields * room);
}

void CircuitState::reserve(std::size_t capacity) {
    if (capacity <= room)
        return;
    const CircuitState old = std::move(*this);
    room = capacity;
    // Small circuits' arrays lie back to back; from a page on, spaced as said above.
    const std::size_t levels = 2 * room;
    offset[0] = 0;
    // For 5000 cells, 10000 rounds up to 12288 and half a page more gives 14336, which is 2048
    // past a page multiple.
    offset[1] = room < kPage ? levels : pageRounded(levels) + kPage / 2;
    offset[2] = offset[1] + levels;
    offset[3] = offset[2] + room;
    allocate(block);
    allocate(spare);
    count = old.count;
    layout = old.layout;
    // Cleared before the copy, or set would run stopStepping over arrays not yet filled; old keeps
    // its own flag, so get still finds each level where a step left it.
    stepping = false;
    for (uint32_t cell = 0; cell < count; ++cell)
        set(cell, old.get(cell));
}

int16_t* CircuitState::appendCells(std::size_t n) {
    // Growing copies only the cells below count, so periods written ahead through periodsAhead
    // would be lost here; the room it made prevents that for the same n.
    if (count + n > room)
        reserve(std::max(count + n, 2 * count));
    if (stepping)
        stopStepping();
    const ElementState start{};
    for (std::size_t f = 0; f < kLevelFields; ++f)
        std::fill_n(levelColumn(static_cast<Field>(f)) + count, n, start.levels[f]);
    std::fill_n(counterColumn(Counter::Count) + count, n, start[Counter::Count]);
    int16_t* periods = counterColumn(Counter::Period) + count;
    count += n;
    return periods;
}

ElementState CircuitState::get(uint32_t cell) const {
    ElementState state;
    for (std::size_t f = 0; f < kLevelFields; ++f)
        state.levels[f] = at(static_cast<Field>(f), cell);
    for (std::size_t c = 0; c < kCounterFields; ++c)
        state.counters[c] = at(static_cast<Counter>(c), cell);
    return state;
}

void CircuitState::arrange(std::span<const uint32_t> from, Layout cells) {
    if (stepping)
        stopStepping();
    for (std::size_t f = 0; f < kLevelFields; ++f) {
        const Level* source = block.levels.get() + offset[f];
        Level* target = spare.levels.get() + offset[f];
        // With from = {2, 0, 1}, cell 0 takes what cell 2 held.
        for (std::size_t cell = 0; cell < from.size(); ++cell)
            target[cell] = source[from[cell]];
    }
    for (std::size_t c = 0; c < kCounterFields; ++c) {
        const int16_t* source = block.counters.get() + c * room;
        int16_t* target = spare.counters.get() + c * room;
        for (std::size_t cell = 0; cell < from.size(); ++cell)
            target[cell] = source[from[cell]];
    }
    std::swap(block, spare);
    layout = cells;
}

void CircuitState::stopStepping() {
    Level* pending = levelColumn(Field::Pending);
    // Shown levels go first: after a step they lie in the pending array, where the next copy
    // overwrites them.
    copyCells(levelColumn(shownInPending ? Field::Pending : Field::Output),
              levelColumn(Field::Shown), 0, layout.lights);
    copyCells(lightsPending(), pending, 0, layout.lights);
    copyCells(levelColumn(Field::Output), pending, layout.lights, count);
    stepping = false;
}
