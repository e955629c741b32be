#pragma once

#include "model/Circuit.h"
#include "model/ElementFactory.h"
#include "platform/NullDC.h"

// Adds elements to a circuit without drawing them, for tests.
inline Primitive* addAt(Circuit& circuit, primID kind, TPoint at = TPoint(0, 0)) {
    NullDC surface;
    auto element = makeElement(kind);
    element->move(at);
    return circuit.addgate(std::move(element), surface);
}
