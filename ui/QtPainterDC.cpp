#include "QtPainterDC.h"

#include "IconDrawings.h"
#include "IconStamps.h"
#include "LabelStyle.h"
#include "OwnerDC.h"
#include "Pictures.h"
#include "PixelRaster.h"
#include "WireRaster.h"
#include "draw/WirePens.h"

#include <QPainter>
#include <algorithm>

namespace {

QPainter::CompositionMode toCompositionMode(RasterOp op) {
    switch (op) {
    case RasterOp::NotXorPen:
        return QPainter::RasterOp_NotSourceXorDestination;
    case RasterOp::CopyPen:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

// The part of the line inside the rectangle (Liang and Barsky's clipping).
std::optional<QLineF> clippedLine(const QLineF& line, const QRectF& area) {
    const double dx = line.dx();
    const double dy = line.dy();
    double enter = 0;
    double leave = 1;
    const auto limit = [&enter, &leave](double towards, double room) {
        if (towards == 0)
            return room >= 0;
        const double t = room / towards;
        if (towards < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    if (!limit(-dx, line.x1() - area.left()) || !limit(dx, area.right() - line.x1()) ||
        !limit(-dy, line.y1() - area.top()) || !limit(dy, area.bottom() - line.y1()))
        return std::nullopt;
    return QLineF(line.pointAt(enter), line.pointAt(leave));
}

} // namespace

// Zoomed out, a wire is drawn one whole pixel wide in its own colour only (the raster
// engine would draw a line thinner than a pixel with partly transparent pixels), straight
// into the picture's pixels where it can.
void drawLineOnPixels(QPainter& painter, QPoint from, QPoint to) {
    const QPen pen = painter.pen();
    if (pen.isCosmetic() || painter.transform().m11() >= 1) {
        painter.drawLine(from, to);
        return;
    }
    if (pen.style() == Qt::SolidLine && pen.color().alpha() == 255 &&
        pixel_raster::drawsDirectly(painter)) {
        pixel_raster::drawThinLine(painter, from, to, pen.color().rgb());
        return;
    }
    QPen onePixel = pen;
    onePixel.setCosmetic(true);
    onePixel.setWidth(1);
    painter.setPen(onePixel);
    painter.drawLine(from, to);
    painter.setPen(pen);
}

QPen toQPen(const TPen& pen) {
    // Round ends let two wires that meet at a pin join without a notch.
    return QPen(QColor(pen.color.red, pen.color.green, pen.color.blue), pen.width, Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin);
}

QRect toQRect(const TRect& box) {
    return QRect(box.left, box.top, box.Width(), box.Height());
}

QtPainterDC::QtPainterDC(QPainter& p, const LabelStyle& labelStyle, DrawingStyle s)
    : painter(p), labels(labelStyle), style(s) {
    if (!painter.isActive())
        return;
    // Surfaces start with a black pen one pixel wide, as wiring gestures expect.
    painter.setPen(QPen(Qt::black, 1));
    painter.setRenderHint(QPainter::Antialiasing, style.antialiased);
    direct = pixel_raster::drawsDirectly(painter) && !style.antialiased;
}

// The painter is left with the pen the surface has selected, as if it had been set all along.
QtPainterDC::~QtPainterDC() {
    applyPen();
}

void QtPainterDC::applyPen() {
    if (!penChanged || !painter.isActive())
        return;
    painter.setPen(selected.empty() ? basePen : toQPen(selected.back()));
    penChanged = false;
}

bool QtPainterDC::IsValid() const {
    return painter.isActive();
}

// The raster operation governs lines only: an element drawn again while it is dragged keeps
// its picture and shows its wires inverted.
void QtPainterDC::DrawIcon(int x, int y, const TIcon& icon) {
    const QPainter::CompositionMode lineMode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const pixel_raster::OwnerMark* mark = ownerMark();
    const bool marked = drawPicture(QPoint(x, y), icon.id(), mark) && mark;
    painter.setCompositionMode(lineMode);
    if (owners && !marked)
        owners->DrawIcon(x, y, icon);
}

bool QtPainterDC::drawPicture(QPoint at, IconId id, const pixel_raster::OwnerMark* mark) {
    if (style.vectors && style.stamps && !style.blackAndWhite &&
        style.stamps->drawIcon(painter, at, id, style.antialiased, std::nullopt, rasterClip, mark))
        return true;
    if (style.vectors) {
        drawIconVector(painter, at, id,
                       style.blackAndWhite ? IconColours::BlackAndWhite : IconColours::AsDrawn);
    } else if (direct && painter.transform().m11() <= 1) {
        canvas()->icon(at, iconImage(id), std::nullopt, mark);
        return true;
    } else {
        painter.drawImage(at, iconImage(id));
    }
    return false;
}

const pixel_raster::Canvas* QtPainterDC::canvas() {
    if (!pixels || !pixels->follows(painter))
        pixels.emplace(painter);
    return &*pixels;
}

const pixel_raster::OwnerMark* QtPainterDC::ownerMark() const {
    return owners && direct ? owners->mark() : nullptr;
}

void QtPainterDC::MoveTo(TPoint p) {
    current = QPoint(p.x, p.y);
    if (owners)
        owners->MoveTo(p);
}

// An antialiased line costs as much as its length, seen or not: only the part that can
// reach the surface is drawn.
void QtPainterDC::LineTo(TPoint p) {
    const QPoint end(p.x, p.y);
    const pixel_raster::OwnerMark* mark = ownerMark();
    bool marked = false;
    if (!selected.empty() && selected.back().style == PenStyle::Solid && direct &&
        painter.transform().m11() < 1) {
        const TColor colour = selected.back().color;
        canvas()->thinLine(current, end, qRgb(colour.red, colour.green, colour.blue), mark);
        marked = mark != nullptr;
    } else {
        const std::optional<QLineF> seen =
            style.antialiased ? visiblePart(QLineF(current, end)) : QLineF(current, end);
        if (seen && !rasterWire(*seen)) {
            applyPen();
            if (style.antialiased)
                painter.drawLine(*seen);
            else
                drawLineOnPixels(painter, current, end);
        }
    }
    current = end;
    if (owners && marked)
        owners->MoveTo(p);
    else if (owners)
        owners->LineTo(p);
}

// An antialiased zoomed wire of a window's picture is written into its pixels: the raster
// engine strokes round ends through a path, many times slower. Without antialiasing its
// stroke costs no more than the pixels.
bool QtPainterDC::rasterWire(const QLineF& line) {
    if (!style.vectors || !style.antialiased || !style.stamps || style.blackAndWhite ||
        selected.empty() || painter.transform().m11() < 1 || !wire_raster::drawsOn(painter))
        return false;
    const TColor colour = selected.back().color;
    wire_raster::drawWire(painter, line, selected.back().width,
                          qRgb(colour.red, colour.green, colour.blue), style.antialiased,
                          rasterClip);
    return true;
}

std::optional<QLineF> QtPainterDC::visiblePart(const QLineF& line) const {
    const double reach = (selected.empty() ? painter.pen().widthF() : selected.back().width) + 2;
    const QRectF surface = painter.deviceTransform().inverted().mapRect(
        QRectF(QPointF(0, 0), QSizeF(painter.device()->width(), painter.device()->height()) *
                                  painter.device()->devicePixelRatio()));
    const QRectF area = surface.adjusted(-reach, -reach, reach, reach);
    if (area.contains(line.p1()) && area.contains(line.p2()))
        return line;
    return clippedLine(line, area);
}

// A wire drawn straight into the pixels needs no QPen, which costs an allocation: the
// painter's pen follows the selected one only when the painter draws a line.
void QtPainterDC::SelectObject(const TPen& pen) {
    if (selected.empty() && !penChanged)
        basePen = painter.pen();
    selected.push_back(style.blackAndWhite ? blackAndWhitePen(pen) : pen);
    penChanged = true;
    if (owners)
        owners->SelectObject(pen);
}

void QtPainterDC::RestorePen() {
    if (selected.empty())
        return;
    selected.pop_back();
    penChanged = true;
    if (owners)
        owners->RestorePen();
}

void QtPainterDC::SetROP2(RasterOp op) {
    painter.setCompositionMode(toCompositionMode(op));
    direct = pixel_raster::drawsDirectly(painter) && !style.antialiased;
}

// Clipped to the box that the label's pixels are counted in (see PixelOwners), since a
// zoomed font need not keep exactly the width measured at 100%.
void QtPainterDC::DrawLabel(const TRect& box, std::string_view text) {
    const QRect area = toQRect(box);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(area, labels.background());
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setFont(labels.font());
    painter.setPen(labels.text());
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    painter.restore();
    if (owners)
        owners->DrawLabel(box, text);
}

TSize QtPainterDC::TextExtent(std::string_view text) const {
    return labels.TextExtent(text);
}
