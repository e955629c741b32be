#pragma once

#include "model/Primitive.h"
#include "platform/TPen.h"

inline constexpr TPen kRedPen{TColor(255, 0, 0), 2, PenStyle::Solid};
inline constexpr TPen kGreenPen{TColor(0, 255, 0), 2, PenStyle::Solid};

// A wire shows the level of the element that feeds it: green when high, red when low.
constexpr const TPen& wirePen(Level sourceLevel) {
    return sourceLevel != 0 ? kGreenPen : kRedPen;
}
