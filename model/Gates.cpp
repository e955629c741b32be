#include "Gates.h"

#include "platform/TPopupMenu.h"
#include "resources/CommandIds.h"

AND::AND() : Primitive(pAND, TIcon(IDI_AND)) {}

void AND::evaluate() {
    if (!Link_to_input1 || !Link_to_input2)
        return;
    Temp_output = (Link_to_input1->getOutput() != 0 && Link_to_input2->getOutput() != 0) ? 1 : 0;
}

OR::OR() : Primitive(pOR, TIcon(IDI_OR)) {}

void OR::evaluate() {
    if (!Link_to_input1 || !Link_to_input2)
        return;
    Temp_output = (Link_to_input1->getOutput() != 0 || Link_to_input2->getOutput() != 0) ? 1 : 0;
}

NOT::NOT() : Primitive(pNOT, TIcon(IDI_NOT)) {}

void NOT::AddToMenu(TPopupMenu* menu) {
    if (Link_to_input1)
        menu->AppendMenu(CM_DLINK1, "Remove Link");
}

// A NOT has one input: a wire dropped on its lower half lands there too.
Primitive* NOT::link_input2(Primitive* link2) {
    return link_input1(link2);
}

void NOT::evaluate() {
    if (!Link_to_input1)
        return;
    Temp_output = Link_to_input1->getOutput() == 0 ? 1 : 0;
}
