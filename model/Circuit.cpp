/*
 * Owns a circuit's elements and edits, steps and searches them, keeping positions, links and
 * stored levels in agreement. A held element's levels live in `states` at its cell, which need not
 * equal its position; `cellsByPosition` tells when the two are known to match. Adding, taking out
 * and putting back end in renumbering and elementsChanged, which counts the edit and drops the
 * step plan. The next step brings the plan up to date and runs it on `states`.
 */
#include "Circuit.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

Primitive* Circuit::addgate(std::unique_ptr<Primitive> p) {
    return adopt(primitives.size(), std::move(p));
}

// A position past the end means the end: with 3 elements, 10 becomes 3.
Primitive* Circuit::insert(std::size_t position, std::unique_ptr<Primitive> p) {
    return adopt(std::min(position, primitives.size()), std::move(p));
}

Primitive* Circuit::adopt(std::size_t position, std::unique_ptr<Primitive> p) {
    // Comes before the insertion, which moves the pointer away. The state goes to the end of the
    // arrays, so an element inserted in the middle makes `cellsByPosition` false.
    hold(*p, position);
    Primitive* added =
        primitives.insert(primitives.begin() + static_cast<std::ptrdiff_t>(position), std::move(p))
            ->get();
    // hold has numbered the new element; those behind it moved up by one.
    renumberFrom(position + 1);
    elementsChanged();
    return added;
}

void Circuit::renumberFrom(std::size_t position) {
    for (std::size_t i = position; i < primitives.size(); ++i)
        primitives[i]->slot = static_cast<uint32_t>(i);
}

// One pass: the group leaves with its states, the rest close up in order.
DetachedElements Circuit::takeOut(std::span<Primitive* const> group) {
    std::unordered_set<const Primitive*> leaving;
    // Null pointers and elements not held drop out here, and the set absorbs repeats. If nothing
    // remains, no edit is counted.
    for (Primitive* element : group) {
        if (numberOf(element) != 0)
            leaving.insert(element);
    }
    DetachedElements removed;
    if (leaving.empty())
        return removed;
    CircuitState kept;
    kept.reserve(primitives.capacity());
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        Primitive* element = primitives[i].get();
        if (leaving.contains(element)) {
            // Copied out while the element's cell still refers to the old `states`, which is
            // replaced below.
            element->ownState = states.get(element->cell);
            element->owner = nullptr;
            removed.taken.push_back({std::move(primitives[i]), i});
            continue;
        }
        element->cell = kept.append(states.get(element->cell));
        // An element fed by the group on both inputs gives two readers. The source is noted before
        // link clears it, and elements already moved to `removed` are still alive.
        for (const Input input : {Input::One, Input::Two}) {
            Primitive* source = input == Input::One ? element->getLink1() : element->getLink2();
            if (leaving.contains(source)) {
                removed.readers.push_back({element, input, source});
                link(element, input, nullptr);
            }
        }
    }
    std::erase(primitives, nullptr);
    states = std::move(kept);
    cellsByPosition = true;
    // The loop ran upwards, so the first taken element has the lowest position and those before it
    // keep their numbers.
    renumberFrom(removed.taken.front().position);
    elementsChanged();
    return removed;
}

// One merge of the kept and the returning elements, so that putting back is linear too.
void Circuit::putBack(DetachedElements removed) {
    if (removed.empty())
        return;
    std::vector<std::unique_ptr<Primitive>> merged;
    merged.reserve(primitives.size() + removed.taken.size());
    CircuitState mergedStates;
    mergedStates.reserve(merged.capacity());
    std::size_t kept = 0;
    // If B and D were taken from A B C D E, keepUpTo(1) moves A, B follows, keepUpTo(3) moves C, D
    // follows, and the last call moves E. When the kept elements run out early, the returning ones
    // are simply appended.
    const auto keepUpTo = [&](std::size_t position) {
        for (; merged.size() < position && kept < primitives.size(); ++kept) {
            Primitive& element = *primitives[kept];
            element.cell = mergedStates.append(states.get(element.cell));
            merged.push_back(std::move(primitives[kept]));
        }
    };
    for (DetachedElements::Taken& taken : removed.taken) {
        keepUpTo(taken.position);
        taken.element->cell = mergedStates.append(taken.element->ownState);
        taken.element->owner = this;
        merged.push_back(std::move(taken.element));
    }
    keepUpTo(SIZE_MAX);
    primitives = std::move(merged);
    states = std::move(mergedStates);
    cellsByPosition = true;
    renumberFrom(0);
    // The links come back last, when both ends are held again and numbered.
    for (const DetachedElements::Reader& reader : removed.readers)
        link(reader.element, reader.input, reader.source);
    elementsChanged();
}

// The returned group is dropped at once, which deletes the element.
void Circuit::remove(Primitive* p) {
    takeOut(p);
}

void Circuit::elementsChanged() {
    // Both the change count and the plan are affected, as the plan depends on which elements there
    // are.
    noteRelink();
    evaluationPlan.reserve(primitives.capacity());
}

// The answer comes from the change count, which the element raises through its owner, so `p` must
// be held by this circuit.
bool Circuit::move(Primitive* p, TPoint to) {
    return changedBy([&] { p->move(to); });
}

bool Circuit::link(Primitive* target, Input input, Primitive* source) {
    return changedBy([&] {
        if (input == Input::One)
            target->link_input1(source);
        else
            target->link_input2(source);
    });
}

bool Circuit::setRate(Primitive* p, int rate) {
    return changedBy([&] { p->setRate(rate); });
}

bool Circuit::setLabel(Primitive* p, std::string_view text) {
    return changedBy([&] { p->setLabel(text); });
}

// Planning may rearrange the cells, so from here on levels must be looked up through each
// element's cell.
void Circuit::step() {
    planStep();
    evaluationPlan.step(states);
}

// Without a current plan the lights settle through the elements: a plan costs more than
// that, and a load or an edit, after which lights settle, need not be followed by a step.
void Circuit::settleLights() {
    if (evaluationPlan.current()) {
        evaluationPlan.settleLights(states);
        return;
    }
    for (const auto& element : primitives) {
        if (element->getID() == pLIGHT)
            element->evaluate();
    }
}

Primitive* Circuit::find(TPoint p) const {
    // Where boxes overlap, the element earliest in the order wins.
    for (const auto& element : primitives) {
        if (TRect(element->getPosition(), TSize{kIconSize, kIconSize}).Contains(p))
            return element.get();
    }
    return nullptr;
}

std::vector<ElementState> Circuit::state() const {
    std::vector<ElementState> saved;
    saved.reserve(size());
    for (const auto& element : primitives)
        saved.push_back(states.get(element->cell));
    return saved;
}

// `saved` must not be longer than the circuit, as positions are not checked. The change count
// stays as it is, since levels are not an edit.
void Circuit::restoreState(std::span<const ElementState> saved) {
    for (std::size_t position = 0; position < saved.size(); ++position)
        states.set(primitives[position]->cell, saved[position]);
    evaluationPlan.levelsCleared();
}

void Circuit::copyLevels(std::vector<Level>& levels) const {
    levels.resize(size());
    // One block copy is right only while cell and position agree; otherwise each level is fetched
    // through its element's cell.
    if (cellsByPosition) {
        std::copy_n(states.outputs(), size(), levels.begin());
        return;
    }
    for (std::size_t position = 0; position < size(); ++position)
        levels[position] = states.at(Field::Output, primitives[position]->cell);
}
