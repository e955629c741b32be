#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <QTransform>
#include <cstddef>
#include <optional>

class QPainter;

// Drawing straight into a picture's pixels. Zoomed out, thousands of icons and wires reach a
// picture, each only a few pixels, and QPainter spends far more on an item than on its
// pixels; these draw the same shapes at the cost of their pixels alone.
namespace pixel_raster {

// Whether the painter draws on an image of 32-bit pixels, unclipped, opaque over what is
// there, through a transform that only scales and moves: what the functions below need.
bool drawsDirectly(const QPainter& painter);

// A map of a picture's owners beside it (an image of the same size and 32-bit pixels) and
// the owner's colour to write there: a pixel drawn in the picture is marked in the map in
// the same walk, so that mapping the owners costs no second drawing.
struct OwnerMark {
    QRgb* bits = nullptr;
    std::size_t stride = 0; // in pixels
    QRgb colour = 0;
};
// The mark on the image's pixels, in `colour`.
OwnerMark ownerMarkOn(QImage& image, QRgb colour);

// The pixels a painter draws on and its transform, read from it once: drawing thousands of
// items costs their pixels, not a look at the painter each.
class Canvas {
public:
    // The painter draws directly (see drawsDirectly).
    explicit Canvas(QPainter& painter);
    // Whether the painter still draws on the same pixels through the same transform.
    bool follows(const QPainter& painter) const;

    // A line one pixel wide between the two points of the painter's coordinates: in each
    // column (or row, for a steep line) whose centre it passes, the pixel it passes through
    // there, found by whole numbers from the line alone, so each pixel depends on the line,
    // not on the part of it the picture holds: the picture's bands drawn apart give what
    // drawing the whole picture gives.
    void thinLine(QPointF from, QPointF to, QRgb colour, const OwnerMark* owner = nullptr) const;
    // The icon with its top-left corner at `at` in the painter's coordinates, scaled
    // nearest-neighbour: a pixel shows the icon's pixel that holds the pixel's centre, as hit
    // testing finds it (see ViewTransform::toCircuit). Only the icon's opaque pixels are
    // drawn, in their own colours or all in `colour`. For a scale of at most 1.
    void icon(QPoint at, const QImage& icon, std::optional<QRgb> colour = std::nullopt,
              const OwnerMark* owner = nullptr) const;

private:
    const QPaintDevice* device;
    QTransform world;
    QTransform transform;
    QRgb* bits;
    std::size_t stride;
    int width;
    int height;
};

// One line or icon on the painter's picture, as a Canvas draws it.
void drawThinLine(QPainter& painter, QPointF from, QPointF to, QRgb colour);
void drawIcon(QPainter& painter, QPoint at, const QImage& icon,
              std::optional<QRgb> colour = std::nullopt);

} // namespace pixel_raster
