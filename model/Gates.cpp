/*
 * Sets an inverter's pending level, leaving it alone while unlinked.
 */
#include "Gates.h"

void NOT::evaluate() {
    if (inputsLinked())
        state(Field::Pending) = next(Link_to_input1->getOutput());
}
