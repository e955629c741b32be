#pragma once

#include "platform/Geometry.h"

#include <QPoint>
#include <QRect>
#include <QTransform>

// How a circuit window shows its circuit: the circuit scaled by the zoom, seen through a
// viewport whose top-left corner stands at `offset` in the scaled circuit. The one place
// that maps between circuit and viewport coordinates, so that what is drawn is where the
// pointer finds it.
class ViewTransform {
public:
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 4.0;

    ViewTransform() = default;
    ViewTransform(double zoom, QPoint offset);

    double zoom() const { return scale; }
    QPoint offset() const { return origin; }

    // The circuit point whose pixel holds the viewport pixel's centre; beyond the 16-bit
    // range, the nearest point inside it.
    TPoint toCircuit(QPoint viewportPixel) const;
    // Where a circuit point lands on the viewport.
    QPoint toViewport(TPoint circuitPoint) const;
    // The circuit area that the viewport rectangle shows, widened by what a two-pixel pen
    // and the rounding to whole pixels can add, so that nothing drawn into it is missed.
    TRect circuitArea(const QRect& viewportRect) const;
    // The painter transform that draws circuit coordinates onto the viewport.
    QTransform painterTransform() const;
    // A rectangle of the circuit in scaled circuit pixels, the units of the scroll bars.
    QRect scaled(const TRect& circuitRect) const;

    // The offset that keeps the circuit point under `anchor` in its place at `newZoom`.
    QPoint offsetKeeping(QPoint anchor, double newZoom) const;

    friend bool operator==(const ViewTransform&, const ViewTransform&) = default;

private:
    double scale = 1.0;
    QPoint origin;
};

// The zoom in [kMinZoom, kMaxZoom].
double boundedZoom(double zoom);
// The next zoom of the usual steps above or below the given one.
double zoomStepIn(double zoom);
double zoomStepOut(double zoom);
