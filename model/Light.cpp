#include "Light.h"

LIGHT::LIGHT() : SingleInput(pLIGHT, TIcon(IDI_LIGHTOFF)) {}

void LIGHT::reset() {
    Primitive::reset();
    myIcon = myIconOff;
}

void LIGHT::evaluate() {
    if (Link_to_input1)
        Output = Link_to_input1->getOutput();
    myIcon = Output != 0 ? myIconOn : myIconOff;
}
