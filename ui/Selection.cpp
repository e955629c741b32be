/*
 * Keeps the selection as a set of element pointers and leaves order to the circuit. Methods that
 * take a circuit walk it and look its elements up in the set. The set doesn't own the elements, so
 * keepOnlyHeldBy has to run after elements leave the circuit and before the selection is used
 * again.
 */
#include "Selection.h"

#include "model/Circuit.h"

#include <QRect>

namespace {

QRect iconBox(const Primitive& element) {
    const TPoint at = element.getPosition();
    return QRect(at.x, at.y, kIconSize, kIconSize);
}

} // namespace

void Selection::toggle(const Primitive* element) {
    if (!members.remove(element))
        members.insert(element);
}

void Selection::setTo(const std::vector<Primitive*>& elements) {
    members = QSet<const Primitive*>(elements.begin(), elements.end());
}

void Selection::addTouched(const Circuit& circuit, const QRect& area) {
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        if (iconBox(*circuit.at(i)).intersects(area))
            members.insert(circuit.at(i));
    }
}

std::vector<Primitive*> Selection::inOrder(const Circuit& circuit) const {
    std::vector<Primitive*> selected;
    selected.reserve(static_cast<std::size_t>(members.size()));
    for (std::size_t i = 0; i < circuit.size() && selected.size() < std::size_t(members.size());
         ++i) {
        if (members.contains(circuit.at(i)))
            selected.push_back(circuit.at(i));
    }
    return selected;
}

// Stored pointers are only compared here, never followed, so an element already destroyed does no
// harm.
void Selection::keepOnlyHeldBy(const Circuit& circuit) {
    if (members.isEmpty())
        return;
    QSet<const Primitive*> held;
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        if (members.contains(circuit.at(i)))
            held.insert(circuit.at(i));
    }
    members = std::move(held);
}
