/*
 * Paints items as flat areas of one opaque colour that encodes the owner's number. setOwner
 * chooses the colour for the drawing calls that follow it, and MoveTo and LineTo share the current
 * point. When the painter's surface allows direct writing, a canvas takes small icons and thin
 * lines, and the painter draws the rest.
 */
#include "OwnerDC.h"

#include "IconDrawings.h"
#include "IconStamps.h"
#include "LabelStyle.h"
#include "Pictures.h"

#include <QPainter>

OwnerDC::OwnerDC(QPainter& p, const LabelStyle& style, DrawingStyle drawing)
    : painter(p), labels(style), vectors(drawing.vectors), stamps(drawing.stamps),
      iconMask(kIconSize, kIconSize, kIconFormat) {
    if (!pixel_raster::drawsDirectly(painter))
        return;
    canvas.emplace(painter);
    // The device is taken for a QImage only once drawsDirectly has accepted the painter.
    ownerMark = pixel_raster::ownerMarkOn(*static_cast<QImage*>(painter.device()), colour);
}

void OwnerDC::setOwner(uint32_t owner) {
    colour = colourOf(owner);
    // mark() hands out a pointer to this object, so its holder sees the new owner without asking
    // again.
    ownerMark.colour = colour;
}

bool OwnerDC::IsValid() const {
    return painter.isActive();
}

void OwnerDC::DrawIcon(int x, int y, const TIcon& icon) {
    if (vectors && stamps && stamps->drawIcon(painter, QPointF(x, y), icon.id(), false, colour))
        return;
    if (vectors) {
        for (const IconShape& shape : iconDrawing(icon.id()))
            painter.fillPath(shape.path.translated(x, y), QColor::fromRgb(colour));
        return;
    }
    const QImage& picture = iconImage(icon.id());
    if (canvas && painter.transform().m11() <= 1) {
        canvas->icon(QPoint(x, y), picture, colour);
        return;
    }
    for (int row = 0; row < kIconSize; ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        auto* to = reinterpret_cast<QRgb*>(iconMask.scanLine(row));
        // Alpha 1 and alpha 255 both become the full colour, because a blended edge would read as
        // another owner's number. Each pixel is written, so nothing of the previous icon stays in
        // the mask.
        for (int column = 0; column < kIconSize; ++column)
            to[column] = qAlpha(from[column]) == 0 ? 0 : colour;
    }
    painter.drawImage(QPointF(x, y), iconMask);
}

void OwnerDC::LineTo(TPoint p) {
    const QPoint end(p.x, p.y);
    if (canvas && painter.transform().m11() < 1) {
        canvas->thinLine(current, end, colour);
    } else {
        QPen shape = toQPen(pen);
        shape.setColor(QColor::fromRgb(colour));
        painter.setPen(shape);
        drawLineOnPixels(painter, current, end);
    }
    // The next LineTo starts here, so a run of calls draws a connected line.
    current = end;
}

void OwnerDC::DrawLabel(const TRect& box, std::string_view) {
    painter.fillRect(toQRect(box), QColor::fromRgb(colour));
}

TSize OwnerDC::TextExtent(std::string_view text) const {
    return labels.TextExtent(text);
}
