#include "Gates.h"

AND::AND() : Primitive(pAND) {}

void AND::evaluate() {
    if (inputsLinked())
        state(Field::Pending) = next(Link_to_input1->getOutput(), Link_to_input2->getOutput());
}

OR::OR() : Primitive(pOR) {}

void OR::evaluate() {
    if (inputsLinked())
        state(Field::Pending) = next(Link_to_input1->getOutput(), Link_to_input2->getOutput());
}

NOT::NOT() : SingleInput(pNOT) {}

void NOT::evaluate() {
    if (inputsLinked())
        state(Field::Pending) = next(Link_to_input1->getOutput());
}
