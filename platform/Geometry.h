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

// Every move of elements by the editor (a drag, a nudge, a paste or duplicate beside the
// original) goes through this, so that none wraps around: the group moves as far as
// asked, or stops where its outermost element reaches the edge of what 16 bits hold, and
// its elements keep their places among each other.
class GroupMove {
public:
    constexpr void include(TPoint p) {
        lowLeft = std::min<int>(lowLeft, p.x);
        lowTop = std::min<int>(lowTop, p.y);
        highRight = std::max<int>(highRight, p.x);
        highBottom = std::max<int>(highBottom, p.y);
    }
    // The part of `wanted` that every included point can make.
    constexpr TSize limit(TSize wanted) const {
        if (lowLeft > highRight)
            return wanted;
        return {std::clamp(wanted.cx, INT16_MIN - lowLeft, INT16_MAX - highRight),
                std::clamp(wanted.cy, INT16_MIN - lowTop, INT16_MAX - highBottom)};
    }

private:
    int lowLeft = INT16_MAX;
    int lowTop = INT16_MAX;
    int highRight = INT16_MIN;
    int highBottom = INT16_MIN;
};
