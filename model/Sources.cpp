/*
 * Links are refused by passing null on to Primitive; evaluate writes a constant to Pending alone.
 */
#include "Sources.h"

Primitive* Source::link_input1(Primitive*) {
    return Primitive::link_input1(nullptr);
}

Primitive* Source::link_input2(Primitive*) {
    return Primitive::link_input2(nullptr);
}

void HIGH::evaluate() {
    state(Field::Pending) = kLevel;
}

void LOW::evaluate() {
    state(Field::Pending) = kLevel;
}
