#include "Switch.h"

#include "ElementCommands.h"
#include "ElementKinds.h"
#include "platform/TPopupMenu.h"

SWITCH::SWITCH() : Source(pSWITCH) {}

void SWITCH::AddToMenu(TPopupMenu* menu) {
    menu->AppendMenu(CM_CHANGESTATE, "Change Switch");
}

void SWITCH::reset() {
    Primitive::reset();
    myIcon = TIcon(kindOf(pSWITCH).icon);
}

// Takes effect at once: elements fed by the switch see the new level in the next step.
void SWITCH::hit() {
    const Level v = Output == 0 ? 1 : 0;
    Temp_output = v;
    Output = v;
    myIcon = TIcon(v != 0 ? kindOf(pSWITCH).activeIcon : kindOf(pSWITCH).icon);
}

void SWITCH::evaluate() {}
