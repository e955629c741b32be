#pragma once

#include "model/Circuit.h"
#include "model/ElementKinds.h"

// Adds an element at a position, for tests.
inline Primitive* addAt(Circuit& circuit, primID kind, TPoint at = TPoint(0, 0)) {
    auto element = makeElement(kind);
    element->move(at);
    return circuit.addgate(std::move(element));
}

// HIGH (1), a NOT (2) reading LIGHT 3, LIGHT 3 reading LIGHT 4, LIGHT 4 reading the HIGH:
// along the chain a second settling of the lights passes on what the first left in LIGHT
// 3, and the NOT then steps to another level.
inline constexpr const char* kLightChainText =
    "3 0 0\n0 0\n2 40 0\n3 0\n6 80 0\n4 0\n6 120 0\n1 0\n";
