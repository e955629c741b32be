#include "Gates.h"

AND::AND() : TwoInputGate(pAND) {}
OR::OR() : TwoInputGate(pOR) {}
XOR::XOR() : TwoInputGate(pXOR) {}
NAND::NAND() : TwoInputGate(pNAND) {}
NOR::NOR() : TwoInputGate(pNOR) {}
XNOR::XNOR() : TwoInputGate(pXNOR) {}

NOT::NOT() : SingleInput(pNOT) {}

void NOT::evaluate() {
    if (inputsLinked())
        state(Field::Pending) = next(Link_to_input1->getOutput());
}
