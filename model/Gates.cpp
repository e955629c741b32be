#include "Gates.h"

AND::AND() : Primitive(pAND) {}

void AND::evaluate() {
    if (!Link_to_input1 || !Link_to_input2)
        return;
    Temp_output = (Link_to_input1->getOutput() != 0 && Link_to_input2->getOutput() != 0) ? 1 : 0;
}

OR::OR() : Primitive(pOR) {}

void OR::evaluate() {
    if (!Link_to_input1 || !Link_to_input2)
        return;
    Temp_output = (Link_to_input1->getOutput() != 0 || Link_to_input2->getOutput() != 0) ? 1 : 0;
}

NOT::NOT() : SingleInput(pNOT) {}

void NOT::evaluate() {
    if (!Link_to_input1)
        return;
    Temp_output = Link_to_input1->getOutput() == 0 ? 1 : 0;
}
