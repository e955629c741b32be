#pragma once

#include <QLineF>
#include <QRect>
#include <QRgb>
#include <optional>

class QPainter;

// Zoomed wires written straight into a window picture's pixels. The raster engine strokes
// a wide line with round ends through a path, many times slower than the pixels cost (a
// long antialiased one took milliseconds); a wire here is the pixels within half its width
// of the segment, which gives the round ends by itself, found row by row from the segment
// alone: a band of the picture, moved by whole rows, gets exactly the pixels of the whole.
namespace wire_raster {

// Whether the painter draws unclipped and opaque over an image of opaque or premultiplied
// 32-bit pixels through a transform that only scales and moves.
bool drawsOn(const QPainter& painter);

// The wire of `width` painter units between the line's ends, in `colour`: without
// antialiasing every pixel whose centre lies within half the width, with it each pixel
// covered by the share of it the pen covers, found from its centre's distance. Only the
// image's pixels inside `clip` (device pixels; all of them without) are written, each as
// drawing the whole wire writes it.
void drawWire(QPainter& painter, const QLineF& line, double width, QRgb colour, bool antialiased,
              std::optional<QRect> clip = std::nullopt);

} // namespace wire_raster
