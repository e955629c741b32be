#include "Light.h"

#include "ElementKinds.h"

LIGHT::LIGHT() : SingleInput(pLIGHT) {}

void LIGHT::reset() {
    Primitive::reset();
    myIcon = TIcon(kindOf(pLIGHT).icon);
}

void LIGHT::evaluate() {
    if (Link_to_input1)
        Output = Link_to_input1->getOutput();
    myIcon = TIcon(Output != 0 ? kindOf(pLIGHT).activeIcon : kindOf(pLIGHT).icon);
}
