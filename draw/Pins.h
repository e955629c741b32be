#pragma once

#include "model/Circuit.h"
#include "platform/Geometry.h"

// Where wires meet an element, as offsets from its top-left corner.
inline constexpr TSize kOutputPin{32, 16};
inline constexpr TSize kInput1Pin{0, 9};
inline constexpr TSize kInput2Pin{0, 21};
inline constexpr TSize kSingleInputPin{0, 16};

// The pin of an input on a kind with that many inputs: a kind with one input has one
// pin, whichever input a link names.
constexpr TSize inputPin(int inputs, Input input) {
    if (inputs == 1)
        return kSingleInputPin;
    return input == Input::One ? kInput1Pin : kInput2Pin;
}
