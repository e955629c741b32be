#pragma once

#include "PixelRaster.h"
#include "QtPainterDC.h"
#include "platform/TDC.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <cstdint>
#include <optional>

class LabelStyle;
class QPainter;

// Draws each item exactly as QtPainterDC does, in its owner's colour, on a map of a
// picture's owners: the same pen shapes and the same scaled pictures, of which only the
// opaque pixels count, or the same vector shapes, and the box of a label, which it fills
// whole. The colour of owner n is n, 0 being no item (a circuit has at most three items per
// element, far fewer than the 2^24 colours).
class OwnerDC final : public TDC {
public:
    OwnerDC(QPainter& painter, const LabelStyle& labels, DrawingStyle drawing);

    static QRgb colourOf(uint32_t owner) { return 0xff000000u | owner; }
    void setOwner(uint32_t owner);
    // Where a surface drawing the picture's own pixels marks the owner beside them; null when
    // the map cannot be written directly.
    const pixel_raster::OwnerMark* mark() const { return canvas ? &ownerMark : nullptr; }

    bool IsValid() const override;
    void DrawIcon(int x, int y, const TIcon& icon) override;
    void MoveTo(TPoint p) override { current = QPoint(p.x, p.y); }
    void LineTo(TPoint p) override;
    void SelectObject(const TPen& selected) override { pen = selected; }
    void RestorePen() override {}
    void SetROP2(RasterOp) override {}
    void DrawLabel(const TRect& box, std::string_view) override;
    TSize TextExtent(std::string_view text) const override;

private:
    QPainter& painter;
    const LabelStyle& labels;
    bool vectors;
    const IconStamps* stamps;
    QImage iconMask;
    QRgb colour = colourOf(0);
    QPoint current;
    TPen pen;
    std::optional<pixel_raster::Canvas> canvas;
    pixel_raster::OwnerMark ownerMark;
};
