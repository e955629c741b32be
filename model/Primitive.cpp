/*
 * Gives an element one way to reach its levels and counters, whether they lie in the owner
 * circuit's arrays or in its own state while nothing holds it. Changes to position, label and
 * links are reported to the owner only when the value really differs, so a repeated call counts as
 * no edit. The virtual methods here are the defaults that a kind may override.
 */
#include "Primitive.h"

#include "Circuit.h"
#include "ElementCommands.h"
#include "ElementKinds.h"
#include "Label.h"
#include "platform/TPopupMenu.h"
#include "platform/Translatable.h"

#include <utility>

Level& Primitive::state(Field f) {
    return owner ? owner->states.at(f, cell) : ownState[f];
}

// Through a const state: the owner is not const here, and its writable level would put a
// stepping state's fields back in their own arrays for a mere read.
Level Primitive::state(Field f) const {
    return owner ? std::as_const(owner->states).at(f, cell) : ownState[f];
}

// As with the levels, this writable form is for changes; the const form reads through a const view
// of the owner's arrays.
int16_t& Primitive::state(Counter c) {
    return owner ? owner->states.at(c, cell) : ownState[c];
}

int16_t Primitive::state(Counter c) const {
    return owner ? std::as_const(owner->states).at(c, cell) : ownState[c];
}

void Primitive::edited() {
    if (owner)
        owner->noteEdit();
}

void Primitive::relinked() {
    if (owner)
        owner->noteRelink();
}

TIcon Primitive::getIcon() const {
    const ElementKind& kind = kindOf(ID);
    return TIcon(state(Field::Shown) != 0 ? kind.activeIcon : kind.icon);
}

bool Primitive::inputsLinked() const {
    switch (kindOf(ID).inputs) {
    case 2:
        return Link_to_input1 && Link_to_input2;
    case 1:
        return Link_to_input1 != nullptr;
    // A kind without inputs has nothing left to link, so it counts as linked.
    default:
        return true;
    }
}

void Primitive::move(TPoint p) {
    if (position == p)
        return;
    position = p;
    edited();
}

void Primitive::setLabel(std::string_view text) {
    // An invalid text is dropped silently and the old label stays; an empty text is accepted and
    // removes the label.
    if (text == getLabel() || !(text.empty() || label_rules::isValid(text)))
        return;
    // The new string is built before the assignment frees the old one, so the text may be a view
    // into the current label.
    label = text.empty() ? nullptr : std::make_unique<const std::string>(text);
    edited();
}

void Primitive::AddToMenu(TPopupMenu* menu) {
    if (Link_to_input1)
        menu->AppendMenu(CM_DLINK1, translatable("ElementMenu", "Remove Top Link"));
    if (Link_to_input2)
        menu->AppendMenu(CM_DLINK2, translatable("ElementMenu", "Remove Bottom Link"));
}

Primitive* Primitive::link_input1(Primitive* link1) {
    // Null unlinks the input. Setting the link it already has leaves the owner untold.
    if (Link_to_input1 != link1) {
        Link_to_input1 = link1;
        relinked();
    }
    return Link_to_input1;
}

Primitive* Primitive::link_input2(Primitive* link2) {
    if (Link_to_input2 != link2) {
        Link_to_input2 = link2;
        relinked();
    }
    return Link_to_input2;
}

// The default ignores the rate, matching the 0 that getRate gives.
void Primitive::setRate(int) {}

// Both levels low and the picture at rest; a CLOCK keeps its period and count.
void Primitive::reset() {
    if (owner)
        owner->evaluationPlan.levelsCleared();
    // Pending is cleared along with Output, or a commit before the next evaluation would bring the
    // old level back.
    state(Field::Pending) = 0;
    state(Field::Output) = 0;
    state(Field::Shown) = 0;
}

void Primitive::hit() {}

int16_t Primitive::getRate() const {
    return 0;
}

bool Primitive::operator==(const Primitive& temp) const {
    return getOutput() == temp.getOutput() && getTempOutput() == temp.getTempOutput() &&
           position == temp.position && Link_to_input1 == temp.Link_to_input1 &&
           Link_to_input2 == temp.Link_to_input2 && ID == temp.ID && getLabel() == temp.getLabel();
}
