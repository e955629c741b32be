#include "Switch.h"

#include "platform/TPopupMenu.h"
#include "resources/CommandIds.h"

SWITCH::SWITCH() : Source(pSWITCH, TIcon(IDI_SWITCHOFF)) {}

void SWITCH::AddToMenu(TPopupMenu* menu) {
    menu->AppendMenu(CM_CHANGESTATE, "Change Switch");
}

void SWITCH::reset() {
    Primitive::reset();
    myIcon = myIconOff;
}

// Takes effect at once: elements fed by the switch see the new level in the next step.
void SWITCH::hit() {
    const Level v = Output == 0 ? 1 : 0;
    Temp_output = v;
    Output = v;
    myIcon = v != 0 ? myIconOn : myIconOff;
}

void SWITCH::evaluate() {}
