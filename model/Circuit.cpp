#include "Circuit.h"

#include <algorithm>

Primitive* Circuit::addgate(std::unique_ptr<Primitive> p) {
    return adopt(primitives.size(), std::move(p));
}

Primitive* Circuit::insert(std::size_t position, std::unique_ptr<Primitive> p) {
    return adopt(std::min(position, primitives.size()), std::move(p));
}

Primitive* Circuit::adopt(std::size_t position, std::unique_ptr<Primitive> p) {
    hold(*p, position);
    Primitive* added =
        primitives.insert(primitives.begin() + static_cast<std::ptrdiff_t>(position), std::move(p))
            ->get();
    renumberFrom(position + 1);
    elementsChanged();
    return added;
}

void Circuit::appendAll(std::vector<std::unique_ptr<Primitive>>& elements) {
    primitives.reserve(primitives.size() + elements.size());
    states.reserve(primitives.capacity());
    for (auto& element : elements) {
        hold(*element, primitives.size());
        primitives.push_back(std::move(element));
    }
    elementsChanged();
}

// The element's state moves into the arrays at its position; it reads it there from now on.
void Circuit::hold(Primitive& p, std::size_t position) {
    states.insert(position, p.ownState);
    p.owner = this;
    p.slot = static_cast<uint32_t>(position);
}

void Circuit::renumberFrom(std::size_t position) {
    for (std::size_t i = position; i < primitives.size(); ++i)
        primitives[i]->slot = static_cast<uint32_t>(i);
}

RemovedElement Circuit::takeOut(Primitive* p) {
    const std::size_t number = numberOf(p);
    if (number == 0)
        return {};
    RemovedElement removed;
    removed.position = number - 1;
    const auto found = primitives.begin() + static_cast<std::ptrdiff_t>(removed.position);
    for (const auto& element : primitives) {
        if (element.get() == p)
            continue;
        if (element->getLink1() == p) {
            removed.readers.push_back({element.get(), Input::One});
            element->link_input1(nullptr);
        }
        if (element->getLink2() == p) {
            removed.readers.push_back({element.get(), Input::Two});
            element->link_input2(nullptr);
        }
    }
    removed.element = std::move(*found);
    removed.element->ownState = states.erase(removed.position);
    removed.element->owner = nullptr;
    primitives.erase(found);
    renumberFrom(removed.position);
    elementsChanged();
    return removed;
}

void Circuit::putBack(RemovedElement removed) {
    if (!removed.element)
        return;
    Primitive* element = insert(removed.position, std::move(removed.element));
    for (const RemovedElement::Reader& reader : removed.readers)
        link(reader.element, reader.input, element);
}

void Circuit::remove(Primitive* p) {
    takeOut(p);
}

void Circuit::elementsChanged() {
    noteRelink();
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
    evaluationPlan.update(*this);
    evaluationPlan.evaluate(states);
    states.commit();
}

void Circuit::resetAll() {
    for (const auto& element : primitives)
        element->reset();
}

void Circuit::settleLights() {
    evaluationPlan.update(*this);
    evaluationPlan.settleLights(states);
}

Primitive* Circuit::find(TPoint p) const {
    for (const auto& element : primitives) {
        if (TRect(element->getPosition(), TSize{kIconSize, kIconSize}).Contains(p))
            return element.get();
    }
    return nullptr;
}
