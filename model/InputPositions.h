#pragma once

#include "Circuit.h"

#include <cstdint>

// The position an input of the element at `self` reads. An unlinked input reads the
// element itself, which is how an unlinked LIGHT keeps its level; so does an input linked,
// against the circuit's rule, to an element the circuit does not hold, so that a broken
// link never reads outside the arrays.
uint32_t inputPosition(const Circuit& circuit, const Primitive* link, uint32_t self);

// Where the LIGHTs an element reads stand in the circuit, relative to the element. Only a
// LIGHT changes a level during a step's pass, so this alone decides when in the pass an
// element must be evaluated to see what circuit order shows it.
enum class LightSide { None, Before, After, Both };
LightSide lightsRead(const Circuit& circuit, const Primitive& element, uint32_t self);
