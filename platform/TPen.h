/*
 * Describes a pen by plain values compared member by member; a default pen is black, solid and of
 * width 1.
 */
#pragma once

#include <cstdint>

struct TColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    constexpr TColor() = default;
    constexpr TColor(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}
    friend constexpr bool operator==(TColor, TColor) = default;
};

enum class PenStyle : uint8_t { Solid };

struct TPen {
    TColor color;
    int width = 1;
    PenStyle style = PenStyle::Solid;

    friend constexpr bool operator==(const TPen&, const TPen&) = default;
};
