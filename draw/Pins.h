#pragma once

#include "platform/Geometry.h"

// Where wires meet an element, as offsets from its top-left corner.
inline constexpr TSize kOutputPin{32, 16};
inline constexpr TSize kInput1Pin{0, 9};
inline constexpr TSize kInput2Pin{0, 21};
inline constexpr TSize kSingleInputPin{0, 16};
