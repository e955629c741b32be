/*
 * Wraps circuit edits as undo commands for a QUndoStack, whose push calls redo at once. Insert and
 * remove pass ownership of the elements between the circuit and held, while members keeps plain
 * pointers to find them by; the other commands store a before and an after value and apply one or
 * the other.
 */
#include "EditCommands.h"

#include <algorithm>

namespace {

std::vector<Primitive*> elementsOf(const DetachedElements& removed) {
    std::vector<Primitive*> elements;
    elements.reserve(removed.taken.size());
    for (const DetachedElements::Taken& taken : removed.taken)
        elements.push_back(taken.element.get());
    return elements;
}

} // namespace

// The pointers have to be read before the elements are moved into held, so members must be
// declared ahead of it.
InsertElements::InsertElements(Circuit& c, DetachedElements elements, const QString& text)
    : QUndoCommand(text), circuit(c), members(elementsOf(elements)), held(std::move(elements)) {}

void InsertElements::redo() {
    circuit.putBack(std::move(held));
    // Puts held in a known empty state after the move, with the elements now handed to the
    // circuit.
    held = {};
}

void InsertElements::undo() {
    held = circuit.takeOut(members);
}

RemoveElements::RemoveElements(Circuit& c, std::vector<Primitive*> elements, const QString& text)
    : QUndoCommand(text), circuit(c), members(std::move(elements)) {}

void RemoveElements::redo() {
    held = circuit.takeOut(members);
}

void RemoveElements::undo() {
    circuit.putBack(std::move(held));
    held = {};
}

MoveElements::MoveElements(Circuit& c, std::vector<Motion> moved, By how)
    : QUndoCommand(how == By::Drag ? EditName::tr("Move") : EditName::tr("Nudge")), circuit(c),
      motions(std::move(moved)), by(how) {}

void MoveElements::redo() {
    moveEach(&Motion::to);
}

void MoveElements::undo() {
    moveEach(&Motion::from);
}

void MoveElements::moveEach(TPoint Motion::*to) {
    lastMoved.clear();
    for (const Motion& motion : motions) {
        // An element that move reports as not moved stays out of lastMoved.
        if (circuit.move(motion.element, motion.*to))
            lastMoved.push_back(motion.element);
    }
}

int MoveElements::id() const {
    // QUndoStack offers a merge only between commands with the same id other than -1, so a drag
    // stays its own undo step while nudges can join. The cast in mergeWith relies on no other
    // command class using 1.
    return by == By::Nudge ? 1 : -1;
}

bool MoveElements::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const MoveElements*>(other);
    const bool sameElements =
        std::equal(motions.begin(), motions.end(), next->motions.begin(), next->motions.end(),
                   [](const Motion& a, const Motion& b) { return a.element == b.element; });
    if (!sameElements)
        return false;
    // The start is kept and the end taken over: 10 to 11 followed by 11 to 12 becomes 10 to 12,
    // undone in one step.
    for (std::size_t i = 0; i < motions.size(); ++i)
        motions[i].to = next->motions[i].to;
    // The window asks what the push moved.
    lastMoved = next->lastMoved;
    return true;
}

LinkInput::LinkInput(Circuit& c, Primitive* element, Input pin, Primitive* before, Primitive* after,
                     const QString& text)
    : QUndoCommand(text), circuit(c), target(element), input(pin), from(before), to(after) {}

void LinkInput::redo() {
    circuit.link(target, input, to);
}

void LinkInput::undo() {
    circuit.link(target, input, from);
}

SetRate::SetRate(Circuit& c, Primitive* element, int before, int after)
    : QUndoCommand(EditName::tr("Set Clk Rate")), circuit(c), clock(element), from(before),
      to(after) {}

void SetRate::redo() {
    circuit.setRate(clock, to);
}

void SetRate::undo() {
    circuit.setRate(clock, from);
}

SetLabel::SetLabel(Circuit& c, Primitive* labelled, std::string before, std::string after)
    : QUndoCommand(EditName::tr("Label")), circuit(c), element(labelled), from(std::move(before)),
      to(std::move(after)) {}

void SetLabel::redo() {
    circuit.setLabel(element, to);
}

void SetLabel::undo() {
    circuit.setLabel(element, from);
}

// A kind may put a link on another input than the one named (NOT and LIGHT have one) or
// refuse it, so the command records the input that actually changed.
std::unique_ptr<QUndoCommand> linkNow(Circuit& circuit, Primitive* target, Input input,
                                      Primitive* source, const QString& text) {
    Primitive* const before1 = target->getLink1();
    Primitive* const before2 = target->getLink2();
    if (!circuit.link(target, input, source))
        return nullptr;
    // Goes by the link that differs, not the input asked for: a request for Two that lands on One
    // is recorded as One. The change is already made, so the redo at push repeats it.
    if (target->getLink1() != before1)
        return std::make_unique<LinkInput>(circuit, target, Input::One, before1, target->getLink1(),
                                           text);
    return std::make_unique<LinkInput>(circuit, target, Input::Two, before2, target->getLink2(),
                                       text);
}
