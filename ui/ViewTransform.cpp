/*
 * Converts between circuit coordinates and viewport pixels, and picks zoom levels. The mappings
 * share one rule: a circuit coordinate times the zoom, less the offset, is the viewport pixel, so
 * the offset counts scaled pixels. Areas are rounded outward, so that they cover at least what was
 * asked for.
 */
#include "ViewTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Must stay ascending: zoomStepIn takes the first step above the zoom, and zoomStepOut searches
// from the end for the first below it. The ends equal kMinZoom and kMaxZoom.
constexpr std::array<double, 12> kZoomSteps{0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1.0,
                                            1.25, 1.5,     2.0, 2.5,     3.0,  4.0};

// Zooms that differ by less than this are the same step.
constexpr double kZoomTolerance = 1e-9;

// A pen of two circuit pixels reaches one pixel beside its line, a round cap one more.
constexpr double kPenReach = 2.0;

int16_t toCoordinate(double value) {
    constexpr double low = std::numeric_limits<int16_t>::min();
    constexpr double high = std::numeric_limits<int16_t>::max();
    // Clamped while still a double, since converting one that is out of range to int16_t is
    // undefined.
    return static_cast<int16_t>(std::clamp(value, low, high));
}

} // namespace

ViewTransform::ViewTransform(double zoom, QPoint offset) : scale(zoom), origin(offset) {}

// The raster engine covers a pixel with a scaled picture when the pixel's centre lies in
// (left edge, right edge]; the circuit pixel that holds it is therefore ceil(c) - 1.
TPoint ViewTransform::toCircuit(QPoint viewportPixel) const {
    const auto axis = [this](int pixel, int offset) {
        // At zoom 2 and offset 0, pixels 0 and 1 give circuit pixel 0, and pixel 2 gives
        // ceil(1.25) - 1 = 1.
        return toCoordinate(std::ceil((pixel + offset + 0.5) / scale) - 1);
    };
    return TPoint(axis(viewportPixel.x(), origin.x()), axis(viewportPixel.y(), origin.y()));
}

QPoint ViewTransform::toViewport(TPoint circuitPoint) const {
    return QPoint(static_cast<int>(std::lround(circuitPoint.x * scale)) - origin.x(),
                  static_cast<int>(std::lround(circuitPoint.y * scale)) - origin.y());
}

TRect ViewTransform::circuitArea(const QRect& viewportRect) const {
    // The second term is two viewport pixels in circuit units: the margin is 2.5 at zoom 4 and 10
    // at zoom 0.25.
    const double margin = kPenReach + 2 / scale;
    const auto from = [this, margin](int pixel, int offset) {
        return static_cast<int>(std::floor((pixel + offset) / scale - margin));
    };
    const auto to = [this, margin](int pixel, int offset) {
        return static_cast<int>(std::ceil((pixel + offset) / scale + margin));
    };
    // QRect's right and bottom are the last pixels inside, so 1 is added to reach the outer edge.
    return {from(viewportRect.left(), origin.x()), from(viewportRect.top(), origin.y()),
            to(viewportRect.right() + 1, origin.x()), to(viewportRect.bottom() + 1, origin.y())};
}

QTransform ViewTransform::painterTransform() const {
    return QTransform(scale, 0, 0, scale, -origin.x(), -origin.y());
}

QRect ViewTransform::scaled(const TRect& circuitRect) const {
    const auto down = [this](int v) { return static_cast<int>(std::floor(v * scale)); };
    const auto up = [this](int v) { return static_cast<int>(std::ceil(v * scale)); };
    // The same inclusive corners: a left of 1 and a right of 4 at zoom 1.5 cover pixels 1 to 5.
    return QRect(QPoint(down(circuitRect.left), down(circuitRect.top)),
                 QPoint(up(circuitRect.right) - 1, up(circuitRect.bottom) - 1));
}

QPoint ViewTransform::offsetKeeping(QPoint anchor, double newZoom) const {
    const auto axis = [this, newZoom](int pixel, int offset) {
        // Pixel 100 with offset 50 at zoom 1 shows circuit 150; at zoom 2 that lies at 300, so the
        // new offset is 200.
        return static_cast<int>(std::lround((pixel + offset) / scale * newZoom)) - pixel;
    };
    return QPoint(axis(anchor.x(), origin.x()), axis(anchor.y(), origin.y()));
}

double boundedZoom(double zoom) {
    return std::clamp(zoom, ViewTransform::kMinZoom, ViewTransform::kMaxZoom);
}

double zoomStepIn(double zoom) {
    for (double step : kZoomSteps)
        if (step > zoom + kZoomTolerance)
            return step;
    return kZoomSteps.back();
}

double zoomStepOut(double zoom) {
    for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step)
        if (*step < zoom - kZoomTolerance)
            return *step;
    return kZoomSteps.front();
}
