#pragma once

#include <algorithm>
#include <cstdint>

// Pixel coordinates are 16-bit signed, as the circuit file stores them.
struct TPoint {
    int16_t x = 0;
    int16_t y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int16_t px, int16_t py) : x(px), y(py) {}
    // Offsets and pointer positions arrive as int; they are narrowed the way a 16-bit
    // coordinate would hold them.
    static constexpr TPoint fromInts(int px, int py) {
        return TPoint(static_cast<int16_t>(px), static_cast<int16_t>(py));
    }
    // Moves made by the editor stop at the edge of what 16 bits hold instead of wrapping.
    static constexpr TPoint clamped(int px, int py) {
        return fromInts(std::clamp(px, int{INT16_MIN}, int{INT16_MAX}),
                        std::clamp(py, int{INT16_MIN}, int{INT16_MAX}));
    }
    friend constexpr bool operator==(TPoint, TPoint) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend constexpr bool operator==(TSize, TSize) = default;
};

constexpr TPoint operator+(TPoint p, TSize s) {
    return TPoint::fromInts(p.x + s.cx, p.y + s.cy);
}

// Edges are kept as int so that a box near the 16-bit limit does not wrap around.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(TPoint origin, TSize size)
        : left(origin.x), top(origin.y), right(origin.x + size.cx), bottom(origin.y + size.cy) {}
    constexpr TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;

    // Right and bottom edges are outside the rectangle.
    constexpr bool Contains(TPoint p) const {
        return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
    }
};
