#include "Circuit.h"

#include "platform/TDC.h"

#include <algorithm>

Primitive* Circuit::addgate(std::unique_ptr<Primitive> p, TDC& cdc) {
    Primitive* added = primitives.emplace_back(std::move(p)).get();
    elementsChanged();
    if (cdc.IsValid())
        added->display(cdc);
    return added;
}

void Circuit::remove(Primitive* p) {
    const auto found = std::find_if(primitives.begin(), primitives.end(),
                                    [p](const auto& element) { return element.get() == p; });
    if (found == primitives.end())
        return;
    for (const auto& element : primitives) {
        if (element->getLink1() == p)
            element->link_input1(nullptr);
        if (element->getLink2() == p)
            element->link_input2(nullptr);
    }
    primitives.erase(found);
    elementsChanged();
}

void Circuit::elementsChanged() {
    evaluationPlan.invalidate();
    evaluationPlan.reserve(primitives.capacity());
}

void Circuit::step() {
    for (Primitive* element : evaluationPlan.order(primitives))
        element->evaluate();
    for (const auto& element : primitives)
        element->commit();
}

void Circuit::resetAll() {
    for (const auto& element : primitives)
        element->reset();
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
