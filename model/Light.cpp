/*
 * Feeds the linked input's Output, or its own when unlinked, into Output and Shown.
 */
#include "Light.h"

void LIGHT::evaluate() {
    const Level input = Link_to_input1 ? Link_to_input1->getOutput() : getOutput();
    state(Field::Output) = follow(input);
    state(Field::Shown) = state(Field::Output);
}
