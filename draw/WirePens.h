#pragma once

#include "model/Primitive.h"
#include "platform/TPen.h"

inline constexpr TPen kRedPen{TColor(255, 0, 0), 2, PenStyle::Solid};
inline constexpr TPen kGreenPen{TColor(0, 255, 0), 2, PenStyle::Solid};

// A wire shows the level of the element that feeds it: green when high, red when low.
constexpr const TPen& wirePen(Level sourceLevel) {
    return sourceLevel != 0 ? kGreenPen : kRedPen;
}

// On a black-and-white page a wire is black, and a high level shows as a thicker line than
// a low one; any other pen keeps its width in black.
inline constexpr TPen kHighBlackPen{TColor(0, 0, 0), 4, PenStyle::Solid};
inline constexpr TPen kLowBlackPen{TColor(0, 0, 0), 1, PenStyle::Solid};
constexpr TPen blackAndWhitePen(const TPen& pen) {
    if (pen == kGreenPen)
        return kHighBlackPen;
    if (pen == kRedPen)
        return kLowBlackPen;
    return {TColor(0, 0, 0), pen.width, pen.style};
}
