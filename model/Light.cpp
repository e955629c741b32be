#include "Light.h"

LIGHT::LIGHT() : SingleInput(pLIGHT) {}

void LIGHT::evaluate() {
    const Level input = Link_to_input1 ? Link_to_input1->getOutput() : getOutput();
    follow(input, state(Field::Output), state(Field::Shown));
}
