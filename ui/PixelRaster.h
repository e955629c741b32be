#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <optional>

class QPainter;

// Drawing straight into a picture's pixels. Zoomed out, thousands of icons and wires reach a
// picture, each only a few pixels, and QPainter spends far more on an item than on its
// pixels; these draw the same shapes at the cost of their pixels alone.
namespace pixel_raster {

// Whether the painter draws on an image of 32-bit pixels, unclipped, opaque over what is
// there, through a transform that only scales and moves: what the functions below need.
bool drawsDirectly(const QPainter& painter);

// A line one pixel wide between the two points of the painter's coordinates: in each column
// (or row, for a steep line) whose centre it passes, the pixel it passes through there. Each
// pixel depends on the line alone, not on the part of it the picture holds, so the picture's
// bands drawn apart give what drawing the whole picture gives.
void drawThinLine(QPainter& painter, QPointF from, QPointF to, QRgb colour);

// The icon with its top-left corner at `at` in the painter's coordinates, scaled
// nearest-neighbour: a pixel shows the icon's pixel that holds the pixel's centre, as hit
// testing finds it (see ViewTransform::toCircuit). Only the icon's opaque pixels are drawn,
// in their own colours or all in `colour`. For a scale of at most 1.
void drawIcon(QPainter& painter, QPoint at, const QImage& icon,
              std::optional<QRgb> colour = std::nullopt);

} // namespace pixel_raster
