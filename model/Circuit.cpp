#include "Circuit.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

Primitive* Circuit::addgate(std::unique_ptr<Primitive> p) {
    return adopt(primitives.size(), std::move(p));
}

Primitive* Circuit::insert(std::size_t position, std::unique_ptr<Primitive> p) {
    return adopt(std::min(position, primitives.size()), std::move(p));
}

Primitive* Circuit::adopt(std::size_t position, std::unique_ptr<Primitive> p) {
    Primitive* added =
        primitives.insert(primitives.begin() + static_cast<std::ptrdiff_t>(position), std::move(p))
            ->get();
    added->owner = this;
    elementsChanged();
    return added;
}

RemovedElements Circuit::takeOut(std::span<Primitive* const> group) {
    std::unordered_set<const Primitive*> leaving(group.begin(), group.end());
    leaving.erase(nullptr);
    RemovedElements removed;
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        Primitive* element = primitives[i].get();
        if (leaving.contains(element)) {
            removed.taken.push_back({std::move(primitives[i]), i});
            continue;
        }
        for (const Input input : {Input::One, Input::Two}) {
            Primitive* source = input == Input::One ? element->getLink1() : element->getLink2();
            if (leaving.contains(source)) {
                removed.readers.push_back({element, input, source});
                link(element, input, nullptr);
            }
        }
    }
    if (removed.empty())
        return removed;
    std::erase(primitives, nullptr);
    for (RemovedElements::Taken& taken : removed.taken)
        taken.element->owner = nullptr;
    elementsChanged();
    return removed;
}

// One merge of the kept and the returning elements, so that putting back is linear too.
void Circuit::putBack(RemovedElements removed) {
    if (removed.empty())
        return;
    std::vector<std::unique_ptr<Primitive>> merged;
    merged.reserve(primitives.size() + removed.taken.size());
    auto kept = primitives.begin();
    for (RemovedElements::Taken& taken : removed.taken) {
        while (merged.size() < taken.position && kept != primitives.end())
            merged.push_back(std::move(*kept++));
        taken.element->owner = this;
        merged.push_back(std::move(taken.element));
    }
    std::move(kept, primitives.end(), std::back_inserter(merged));
    primitives = std::move(merged);
    for (const RemovedElements::Reader& reader : removed.readers)
        link(reader.element, reader.input, reader.source);
    elementsChanged();
}

void Circuit::remove(Primitive* p) {
    takeOut(p);
}

void Circuit::elementsChanged() {
    noteEdit();
    evaluationPlan.reserve(primitives.capacity());
}

bool Circuit::move(Primitive* p, TPoint to) {
    const uint64_t before = changeCount;
    p->move(to);
    return changeCount != before;
}

bool Circuit::link(Primitive* target, Input input, Primitive* source) {
    const uint64_t before = changeCount;
    if (input == Input::One)
        target->link_input1(source);
    else
        target->link_input2(source);
    return changeCount != before;
}

bool Circuit::setRate(Primitive* p, int rate) {
    const uint64_t before = changeCount;
    p->setRate(rate);
    return changeCount != before;
}

void Circuit::hit(Primitive* p) {
    p->hit();
}

void Circuit::step() {
    for (Primitive* element : evaluationPlan.order(primitives, changeCount))
        element->evaluate();
    for (const auto& element : primitives)
        element->commit();
}

void Circuit::resetAll() {
    for (const auto& element : primitives)
        element->reset();
}

void Circuit::settleLights() {
    for (const auto& element : primitives) {
        if (element->getID() == pLIGHT)
            element->evaluate();
    }
}

Primitive* Circuit::find(TPoint p) const {
    for (const auto& element : primitives) {
        if (TRect(element->getPosition(), TSize{kIconSize, kIconSize}).Contains(p))
            return element.get();
    }
    return nullptr;
}

int16_t Circuit::findpointer(const Primitive* p) const {
    if (!p)
        return 0;
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        if (primitives[i].get() == p)
            return static_cast<int16_t>(i + 1);
    }
    return 0;
}
