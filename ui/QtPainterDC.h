#pragma once

#include "PixelRaster.h"
#include "platform/TDC.h"

#include <QLineF>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

class IconStamps;
class LabelStyle;
class OwnerDC;
class QPainter;

// The Qt pen that draws a wire pen.
QPen toQPen(const TPen& pen);
// Draws a line with the painter's pen; below 100% one pixel wide in its colour.
void drawLineOnPixels(QPainter& painter, QPoint from, QPoint to);
// The painter's rectangle of a box of the circuit.
QRect toQRect(const TRect& box);

// How a surface draws. Pixels: the icons' bitmaps, scaled nearest-neighbour, as a 1:1
// screen shows them. Vectors: the icons' vector drawings, sharp at any size and in print.
// Antialiased: shapes and lines with soft edges (else every pixel is one item's colour).
// Black and white: for a monochrome page, wires black, a high level thicker than a low one.
// Stamps: the vector icons already rendered at the picture's device scale, copied where there
// is one, and the zoomed wires written into the pixels (a window's picture; print and export
// draw true vectors).
struct DrawingStyle {
    bool vectors = false;
    bool antialiased = false;
    bool blackAndWhite = false;
    const IconStamps* stamps = nullptr;
};

// The drawing surface of the application: the element drawing operations paint through
// an active QPainter, whose coordinates are circuit coordinates (scaled by any zoom), and
// labels in the style given.
class QtPainterDC final : public TDC {
public:
    QtPainterDC(QPainter& painter, const LabelStyle& labels, DrawingStyle style = {});
    // The surface keeps the label style it is given.
    QtPainterDC(QPainter& painter, const LabelStyle&& labels, DrawingStyle style = {}) = delete;
    QtPainterDC(const QtPainterDC&) = delete;
    QtPainterDC& operator=(const QtPainterDC&) = delete;
    ~QtPainterDC() override;

    bool IsValid() const override;
    void DrawIcon(int x, int y, const TIcon& icon) override;
    void MoveTo(TPoint p) override;
    void LineTo(TPoint p) override;
    void SelectObject(const TPen& pen) override;
    void RestorePen() override;
    void SetROP2(RasterOp op) override;
    void DrawLabel(const TRect& box, std::string_view text) override;
    TSize TextExtent(std::string_view text) const override;

    // The device pixels that need drawing: wires and stamps written straight into the
    // picture's pixels leave the others as they are, each pixel inside as drawing the whole
    // item leaves it. Whatever the painter draws it draws whole.
    void limitRasterTo(std::optional<QRect> devicePixels) { rasterClip = devicePixels; }
    // Maps the owners of the picture's pixels in the same pass, on a map of the picture's
    // size, for a drawing without antialiasing: what is written straight into the pixels is
    // marked in the map in the same walk, anything else is drawn on `map` as well.
    void markOwners(OwnerDC* map) { owners = map; }

private:
    std::optional<QLineF> visiblePart(const QLineF& line) const;
    // Whether the icon was written straight into the picture's pixels (and so into the
    // owners' map with a mark).
    bool drawPicture(QPoint at, IconId id, const pixel_raster::OwnerMark* mark);
    bool rasterWire(const QLineF& line);
    // The painter's pixels as it draws now, when it draws them directly.
    const pixel_raster::Canvas* canvas();
    const pixel_raster::OwnerMark* ownerMark() const;
    void applyPen();

    QPainter& painter;
    const LabelStyle& labels;
    DrawingStyle style;
    QPoint current;
    // The pens selected, innermost last, and the painter's own pen beneath them.
    std::vector<TPen> selected;
    QPen basePen;
    bool penChanged = false;
    // Whether lines and icons may be drawn straight into the picture's pixels.
    bool direct = false;
    std::optional<QRect> rasterClip;
    std::optional<pixel_raster::Canvas> pixels;
    OwnerDC* owners = nullptr;
};
