#pragma once

#include "CircuitState.h"
#include "EvaluationPlan.h"
#include "FileResult.h"
#include "Primitive.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NumberReader;

// The two input pins of an element, as a wire's target names them.
enum class Input : uint8_t { One = 1, Two = 2 };

// Elements outside a circuit, with the places they take in it: those taken out together
// (each one's place in the element order and the inputs of the elements left behind that
// they fed, everything needed to put them back exactly), or new ones waiting to be put in
// at the end. Their own links, among them and to the rest, stay on the elements.
struct DetachedElements {
    struct Taken {
        std::unique_ptr<Primitive> element;
        std::size_t position; // in the order of the circuit they were taken from
    };
    struct Reader {
        Primitive* element;
        Input input;
        Primitive* source;
    };
    std::vector<Taken> taken; // in element order
    std::vector<Reader> readers;

    bool empty() const { return taken.empty(); }
};

// The elements of one circuit in the order they were added. The circuit owns them and
// keeps every link pointing at an element it still holds. Files number elements from 1
// in this order, which is why nothing ever reorders them.
//
// Every change to what the file holds goes through the circuit (or through an element it
// holds, which reports to it) and is counted, so that a window can tell whether it has
// unsaved changes and the step can tell when its plan is out of date.
class Circuit {
public:
    // Element numbers in a file are 16-bit signed, so no more elements can be written.
    static constexpr std::size_t kMaxSavedElements = 32767;

    Circuit() = default;
    Circuit(const Circuit&) = delete;
    Circuit& operator=(const Circuit&) = delete;

    // Appends the element; returns it.
    Primitive* addgate(std::unique_ptr<Primitive> p);
    // Puts the element at the given place in the element order (at most size()).
    Primitive* insert(std::size_t position, std::unique_ptr<Primitive> p);
    // Clears every link from the rest of the circuit to the group, then takes the group
    // out; elements not held are skipped. Linear in the size of the circuit.
    DetachedElements takeOut(std::span<Primitive* const> group);
    DetachedElements takeOut(Primitive* p) { return takeOut(std::span(&p, 1)); }
    // Undoes takeOut: the circuit must be as right after it. Elements whose positions run
    // on from the end of the circuit are appended, which is how new elements are added.
    void putBack(DetachedElements removed);
    // Takes p out and deletes it. Unknown elements are ignored.
    void remove(Primitive* p);

    // Edits of one element. Each returns whether anything changed.
    bool move(Primitive* p, TPoint to);
    bool link(Primitive* target, Input input, Primitive* source);
    bool setRate(Primitive* p, int rate);
    // An empty text removes the label; a text label_rules refuses changes nothing.
    bool setLabel(Primitive* p, std::string_view text);

    // One step of the engine: every element evaluates into its pending level, then all
    // commit. Levels only, not counted as an edit. The lights are not settled: running a
    // circuit is Simulation's, which settles them at the moments they must be.
    void step();
    // Every element's committed level, by position, into `levels` (no allocation once it
    // has the room).
    void copyLevels(std::vector<Level>& levels) const;
    // The levels and counters of every element, by position (the step plan may move where
    // they are kept), to go back to later with restoreState, which needs the same elements
    // and allocates nothing.
    std::vector<ElementState> state() const;
    void restoreState(std::span<const ElementState> saved);

    // The first element whose 32 x 32 box holds p, or null.
    Primitive* find(TPoint p) const;
    // 1 + the position of p, or 0 when p is null or not held, in constant time; as the
    // file numbers elements (findpointer), or for any size of circuit (numberOf).
    int16_t findpointer(const Primitive* p) const { return static_cast<int16_t>(numberOf(p)); }
    std::size_t numberOf(const Primitive* p) const {
        return p && p->owner == this ? std::size_t{p->slot} + 1 : 0;
    }

    // An element's committed level, inline for whoever reads some at every step (the
    // timing recording); one the circuit does not hold reads its own.
    Level outputOf(const Primitive& p) const {
        return p.owner == this ? states.outputs()[p.cell] : p.getOutput();
    }

    std::size_t size() const { return primitives.size(); }
    bool empty() const { return primitives.empty(); }
    Primitive* at(std::size_t position) const { return primitives[position].get(); }

    // Counts every change to what the file holds since the circuit was made.
    uint64_t changes() const { return changeCount; }

    // Writes the file in place of the old one only once all of it was written.
    FileResult save(const std::string& filename) const;
    // Appends the file's elements and wires them; a refused file adds nothing.
    FileResult load(const std::string& filename);

    // The file's text, and reading it back: the same format without a file.
    FileResult writeText(std::string& text) const;
    // Only the given elements, numbered among themselves in circuit order; links from
    // elements outside the part are written as none.
    FileResult writeText(std::string& text, std::span<const Primitive* const> part) const;
    FileResult readText(std::string_view text);

private:
    friend class Primitive;
    friend class Simulation;
    // Evaluates every LIGHT in circuit order, so that each shows its input's level. Done
    // at fixed moments only (see Simulation), never by drawing, so that levels never
    // depend on how often a view paints. Settling twice is not settling once: along a
    // chain of lights the second passes on what the first left.
    void settleLights();
    // A step and settleLights, in one go.
    void stepAndSettleLights() {
        planStep();
        evaluationPlan.stepAndSettleLights(states);
    }
    void planStep() {
        cellsByPosition = false;
        evaluationPlan.update(*this, states);
    }
    void noteEdit() { ++changeCount; }
    void noteRelink() {
        noteEdit();
        evaluationPlan.invalidate();
    }
    // Whether the edit changed what the file holds.
    template <class Edit> bool changedBy(const Edit& edit) {
        const uint64_t before = changeCount;
        edit();
        return changeCount != before;
    }
    // Room is made for `expected` elements, more are read if there are more.
    FileResult readFrom(NumberReader& numbers, std::size_t expected);
    Primitive* adopt(std::size_t position, std::unique_ptr<Primitive> p);
    // The element's state moves into a cell of the arrays; it reads it there from now on.
    // Inline, since a load holds every element of its file.
    void hold(Primitive& p, std::size_t position) {
        p.cell = states.append(p.ownState);
        cellsByPosition = cellsByPosition && p.cell == position;
        p.owner = this;
        p.slot = static_cast<uint32_t>(position);
    }
    void renumberFrom(std::size_t position);
    void elementsChanged();

    std::vector<std::unique_ptr<Primitive>> primitives;
    // The levels and counters of the elements, by position; the elements read and write
    // theirs here while the circuit holds them.
    CircuitState states;
    // Whether every element's cell is its position, as after a load, until a step plan
    // arranges the cells: levels can then be copied by position in one go.
    bool cellsByPosition = true;
    EvaluationPlan evaluationPlan;
    uint64_t changeCount = 0;
};
