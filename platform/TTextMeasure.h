#pragma once

#include "Geometry.h"

#include <string_view>

// Measures one line of text (UTF-8) in the font that labels are drawn in, in circuit
// pixels at 100%: how wide it runs and how high a line of the font is.
class TTextMeasure {
public:
    virtual ~TTextMeasure() = default;
    virtual TSize TextExtent(std::string_view text) const = 0;
};
