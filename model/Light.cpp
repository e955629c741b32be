#include "Light.h"

#include "platform/TPopupMenu.h"
#include "resources/CommandIds.h"

LIGHT::LIGHT() : Primitive(pLIGHT, TIcon(IDI_LIGHTOFF)) {}

void LIGHT::AddToMenu(TPopupMenu* menu) {
    if (Link_to_input1)
        menu->AppendMenu(CM_DLINK1, "Remove Link");
}

// A LIGHT has one input: a wire dropped on its lower half lands there too.
Primitive* LIGHT::link_input2(Primitive* link2) {
    return link_input1(link2);
}

void LIGHT::reset() {
    Primitive::reset();
    myIcon = myIconOff;
}

void LIGHT::evaluate() {
    if (Link_to_input1)
        Output = Link_to_input1->getOutput();
    myIcon = Output != 0 ? myIconOn : myIconOff;
}
