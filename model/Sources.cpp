#include "Sources.h"

Primitive* Source::link_input1(Primitive*) {
    return Primitive::link_input1(nullptr);
}

Primitive* Source::link_input2(Primitive*) {
    return Primitive::link_input2(nullptr);
}

HIGH::HIGH() : Source(pHIGH) {}

void HIGH::evaluate() {
    state(Field::Pending) = kLevel;
}

LOW::LOW() : Source(pLOW) {}

void LOW::evaluate() {
    state(Field::Pending) = kLevel;
}
