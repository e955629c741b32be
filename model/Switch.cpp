#include "Switch.h"

#include "ElementCommands.h"
#include "platform/TPopupMenu.h"
#include "platform/Translatable.h"

void SWITCH::AddToMenu(TPopupMenu* menu) {
    menu->AppendMenu(CM_CHANGESTATE, translatable("ElementMenu", "Change Switch"));
}

// Takes effect at once: elements fed by the switch see the new level in the next step.
void SWITCH::hit() {
    const auto v = static_cast<Level>(getOutput() ^ 1);
    state(Field::Pending) = v;
    state(Field::Output) = v;
    state(Field::Shown) = v;
}

void SWITCH::evaluate() {}
