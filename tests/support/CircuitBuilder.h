#pragma once

#include "model/Circuit.h"
#include "model/ElementKinds.h"

// Adds an element at a position, for tests.
inline Primitive* addAt(Circuit& circuit, primID kind, TPoint at = TPoint(0, 0)) {
    auto element = makeElement(kind);
    element->move(at);
    return circuit.addgate(std::move(element));
}
