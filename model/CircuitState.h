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
// A step writes the next levels into the pending array and commits by swapping it with
// the output array, so nothing is copied for the cells it evaluates. Their pending level
// is then their output, which the old output array, now the pending one, no longer holds:
// from a step on, reading such a cell's pending level reads its output (the state is
// *stepping*). The LIGHTs' own pending levels are set aside for the while, and what a
// LIGHT shows is the level its last pass gave it in whichever array that pass ran on, so
// that a pass writes one array only. The cells a step never changes have the same level
// in both arrays. The first change of a level from outside a step puts every field back
// in its own array again.
//
// Each level array has as many cells again past the elements' for the copies of levels a
// step keeps. The output and pending arrays start half a page apart modulo the 4 KiB
// page: a store into one array placed so that it starts just past another within a page
// makes the loads from that other falsely wait on it, many times slower on current x86
// processors.
class CircuitState {
public:
    // Where the step plan put the cells: the LIGHTs first, from `steady` on the cells a
    // step never changes (HIGH and LOW once set, SWITCHes, gates with an unlinked input),
    // between them the cells it evaluates.
    struct Layout {
        uint32_t lights = 0;
        uint32_t steady = 0;
    };

    // The arrays as a step sees them.
    struct StepColumns {
        Level* output;
        Level* pending;
        int16_t* period;
        int16_t* count;
        // Where the evaluated cells' pending levels stand before the step.
        const Level* evaluatedPending;
    };

    std::size_t size() const { return count; }
    void reserve(std::size_t capacity);
    // Gives the state a new cell at the end; returns the cell. Inline, since a load
    // appends every element of its file.
    uint32_t append(const ElementState& state) {
        if (count == room)
            reserve(std::max<std::size_t>(16, 2 * count));
        if (stepping)
            stopStepping();
        const auto cell = static_cast<uint32_t>(count++);
        put(cell, state);
        return cell;
    }
    // Gives the state `n` new cells at the end, at once: their levels and counts as an
    // ElementState starts them, their periods left to the caller, who is given where the
    // first new cell's is. Within the room reserved, this allocates nothing.
    int16_t* appendCells(std::size_t n);
    // Makes room for `n` cells more, and gives where the first new cell's period is, so
    // that periods can be written before their cells are appended.
    int16_t* periodsAhead(std::size_t n) {
        if (count + n > room)
            reserve(std::max(count + n, 2 * count));
        return counterColumn(Counter::Period) + count;
    }
    ElementState get(uint32_t cell) const;
    void set(uint32_t cell, const ElementState& state) {
        if (stepping)
            stopStepping();
        put(cell, state);
    }

    const Level* outputs() const { return levelColumn(Field::Output); }
    // A level that may change: a stepping state first puts every field back in its own
    // array.
    Level& at(Field f, uint32_t cell) {
        if (stepping)
            stopStepping();
        return levelColumn(f)[cell];
    }
    Level at(Field f, uint32_t cell) const { return whereIs(f, cell)[cell]; }
    int16_t& at(Counter c, uint32_t cell) { return counterColumn(c)[cell]; }
    int16_t at(Counter c, uint32_t cell) const { return counterColumn(c)[cell]; }

    // Puts every cell's state where `from` says: cell i takes what cell from[i] held, and
    // the cells are laid out as `layout` says. Within the room reserved, this allocates
    // nothing.
    void arrange(std::span<const uint32_t> from, Layout layout);

    // A step's first phase runs on these: the LIGHTs' pass in place in the output array,
    // every other cell's next level into the pending array.
    StepColumns beginStep() {
        Level* output = levelColumn(Field::Output);
        Level* pending = levelColumn(Field::Pending);
        if (!stepping)
            copyCells(pending, lightsPending(), 0, layout.lights);
        return {output, pending, counterColumn(Counter::Period), counterColumn(Counter::Count),
                stepping ? output : pending};
    }
    // The second phase, once the pending array holds the next level of every cell but the
    // LIGHTs: every element takes its pending level, and each LIGHT goes on showing the
    // level the pass gave it. `steadyWritten`: whether the step set cells it otherwise
    // leaves alone. Inline, as it is part of every step.
    void commit(bool steadyWritten = false) {
        copyCells(lightsPending(), levelColumn(Field::Pending), 0, layout.lights);
        std::swap(offset[0], offset[1]);
        // The cells a step leaves alone get their level in both arrays wherever the two
        // may differ there.
        if (!stepping || steadyWritten)
            copyCells(levelColumn(Field::Output), levelColumn(Field::Pending), layout.steady,
                      count);
        stepping = true;
        shownInPending = true;
    }
    // The LIGHTs are about to be evaluated in place in the output array and show what they
    // take there: the output array, and the array their shown levels are to be written to
    // as well, or null when they show what the output array holds.
    struct SettleColumns {
        Level* output;
        Level* shown;
    };
    SettleColumns beginSettle() {
        if (!stepping)
            return {levelColumn(Field::Output), levelColumn(Field::Shown)};
        return {beginSettleAfterStep(), nullptr};
    }
    // The same right after a commit, when the state is known to be stepping: the output
    // array, where the LIGHTs then show what they take.
    Level* beginSettleAfterStep() {
        shownInPending = false;
        return levelColumn(Field::Output);
    }

private:
    struct Block {
        std::unique_ptr<Level[]> levels;
        std::unique_ptr<int16_t[]> counters;
    };
    void allocate(Block& into) const;
    Level* levelColumn(Field f) const {
        return block.levels.get() + offset[static_cast<std::size_t>(f)];
    }
    Level* lightsPending() const { return block.levels.get() + offset.back(); }
    int16_t* counterColumn(Counter c) const {
        return block.counters.get() + static_cast<std::size_t>(c) * room;
    }
    // The array that holds the field's level of the cell.
    const Level* whereIs(Field f, uint32_t cell) const {
        if (!stepping || f == Field::Output)
            return levelColumn(f);
        const bool light = cell < layout.lights;
        if (f == Field::Pending)
            return light ? lightsPending() : levelColumn(Field::Output);
        return light ? levelColumn(shownInPending ? Field::Pending : Field::Output)
                     : levelColumn(Field::Shown);
    }
    // Puts every field back in its own array.
    void stopStepping();
    // Of a state that is not stepping.
    void put(uint32_t cell, const ElementState& state) {
        for (std::size_t f = 0; f < kLevelFields; ++f)
            levelColumn(static_cast<Field>(f))[cell] = state.levels[f];
        for (std::size_t c = 0; c < kCounterFields; ++c)
            counterColumn(static_cast<Counter>(c))[cell] = state.counters[c];
    }
    static void copyCells(const Level* from, Level* to, std::size_t first, std::size_t end) {
        if (first < end)
            std::copy(from + first, from + end, to + first);
    }

    Block block;
    Block spare; // what arrange builds in, then swaps in
    // Of each level array in `levels`, and last that of the LIGHTs' pending levels while
    // stepping.
    std::array<std::size_t, kLevelFields + 1> offset{};
    std::size_t room = 0; // cells reserved
    std::size_t count = 0;
    Layout layout;
    bool stepping = false;
    // While stepping: whether the LIGHTs' shown levels are in the pending array (after a
    // step) or in the output array (after settling).
    bool shownInPending = false;
};
