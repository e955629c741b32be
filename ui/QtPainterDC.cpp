#include "QtPainterDC.h"

#include "Pictures.h"

#include <QPainter>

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

} // namespace

QPen toQPen(const TPen& pen) {
    // Round ends let two wires that meet at a pin join without a notch.
    return QPen(QColor(pen.color.red, pen.color.green, pen.color.blue), pen.width, Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin);
}

QtPainterDC::QtPainterDC(QPainter& p) : painter(p) {
    if (!painter.isActive())
        return;
    // Surfaces start with a black pen one pixel wide, as wiring gestures expect.
    painter.setPen(QPen(Qt::black, 1));
    painter.setRenderHint(QPainter::Antialiasing, false);
}

bool QtPainterDC::IsValid() const {
    return painter.isActive();
}

// The raster operation governs lines only: an element drawn again while it is dragged keeps
// its picture and shows its wires inverted.
void QtPainterDC::DrawIcon(int x, int y, const TIcon& icon) {
    const QPainter::CompositionMode lineMode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPointF(x, y), iconImage(icon.id()));
    painter.setCompositionMode(lineMode);
}

void QtPainterDC::MoveTo(TPoint p) {
    current = QPoint(p.x, p.y);
}

void QtPainterDC::LineTo(TPoint p) {
    const QPoint end(p.x, p.y);
    painter.drawLine(current, end);
    current = end;
}

void QtPainterDC::SelectObject(const TPen& pen) {
    savedPens.push_back(painter.pen());
    painter.setPen(toQPen(pen));
}

void QtPainterDC::RestorePen() {
    if (savedPens.empty())
        return;
    painter.setPen(savedPens.back());
    savedPens.pop_back();
}

void QtPainterDC::SetROP2(RasterOp op) {
    painter.setCompositionMode(toCompositionMode(op));
}
