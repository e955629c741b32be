#include "CircuitPicture.h"

#include "QtPainterDC.h"
#include "model/Circuit.h"

#include <QPainter>

bool CircuitPicture::Layout::fits(const Circuit& c, const ViewTransform& v, QSize s) const {
    return circuit == &c && changes == c.changes() && view == v && size == s;
}

void CircuitPicture::resize(QSize size, QColor background, double devicePixelRatio) {
    logicalSize = size.expandedTo(QSize(1, 1));
    picture = QImage((QSizeF(logicalSize) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(devicePixelRatio);
    backgroundColour = background;
    picture.fill(background);
    scratch = QImage();
}

void CircuitPicture::chooseStyle(const Circuit& circuit, const ViewTransform& view) {
    if (styledFor.fits(circuit, view, picture.size()))
        return;
    styledFor = {&circuit, circuit.changes(), view, picture.size()};
    chosen = {.vectors = view.zoom() > 1 || picture.devicePixelRatio() > 1};
    if (!chosen.vectors)
        return;
    std::size_t items = 0;
    forEachItemIn(circuit, view.circuitArea(QRect(QPoint(), logicalSize)),
                  [&items](const DrawnItem&) { ++items; });
    chosen.antialiased = items <= kMaxAntialiasedItems;
}

QRect CircuitPicture::toLogical(const QRect& pixels) const {
    const double ratio = picture.devicePixelRatio();
    return QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio).toAlignedRect();
}

void CircuitPicture::repaint(const Circuit& circuit, const ViewTransform& view) {
    picture.fill(backgroundColour);
    drawVisible(circuit, view);
}

// Mapping the pixels costs about two drawings, so it waits until the view and the circuit
// have kept still for one drawing: while the user scrolls or drags, each drawing is one.
QRect CircuitPicture::drawOver(const Circuit& circuit, const ViewTransform& view) {
    chooseStyle(circuit, view);
    if (chosen.antialiased) {
        if (drawnOnByOthers || !tiles.fits(circuit, view, logicalSize)) {
            drawVisible(circuit, view);
            return QRect(QPoint(), logicalSize);
        }
        return tiles.redrawChanged(picture, backgroundColour, chosen);
    }
    if (!owners.fits(circuit, view, picture.size())) {
        drawVisible(circuit, view);
        if (lastDrawnOver.fits(circuit, view, picture.size()))
            owners.build(circuit, view, picture, chosen);
        else
            lastDrawnOver = {&circuit, circuit.changes(), view, picture.size()};
        return QRect(QPoint(), logicalSize);
    }
    if (drawnOnByOthers) {
        drawVisible(circuit, view);
        return QRect(QPoint(), logicalSize);
    }
    return toLogical(drawChangedItems(view));
}

QImage& CircuitPicture::imageToDrawOn() {
    drawnOnByOthers = true;
    return picture;
}

void CircuitPicture::drawVisible(const Circuit& circuit, const ViewTransform& view) {
    chooseStyle(circuit, view);
    QPainter painter(&picture);
    painter.setTransform(view.painterTransform());
    QtPainterDC dc(painter, chosen);
    forEachItemIn(circuit, view.circuitArea(QRect(QPoint(), logicalSize)),
                  [&dc](const DrawnItem& item) { displayItem(item, dc); });
    drawnOnByOthers = false;
    if (!chosen.antialiased) {
        if (owners.fits(circuit, view, picture.size()))
            owners.refreshStates();
    } else if (tiles.fits(circuit, view, logicalSize)) {
        tiles.refreshStates();
    } else {
        tiles.build(circuit, view, logicalSize);
    }
}

// Each changed item is drawn whole on the scratch image, with the same transform, and only
// the pixels it owns are taken over: the others belong to items drawn after it.
QRect CircuitPicture::drawChangedItems(const ViewTransform& view) {
    changed.clear();
    for (PixelOwners::Item& item : owners.items()) {
        if (shownState(item.drawn) != item.state)
            changed.push_back(&item);
    }
    if (changed.empty())
        return {};
    if (scratch.size() != picture.size() ||
        scratch.devicePixelRatio() != picture.devicePixelRatio()) {
        scratch = QImage(picture.size(), picture.format());
        scratch.setDevicePixelRatio(picture.devicePixelRatio());
    }
    QPainter painter(&scratch);
    painter.setTransform(view.painterTransform());
    QtPainterDC dc(painter, chosen);
    for (const PixelOwners::Item* item : changed)
        displayItem(item->drawn, dc);
    painter.end();

    const auto* from = reinterpret_cast<const QRgb*>(scratch.constBits());
    auto* to = reinterpret_cast<QRgb*>(picture.bits());
    const std::vector<uint32_t>& pixels = owners.pixels();
    QRect area;
    for (PixelOwners::Item* item : changed) {
        for (uint32_t i = item->first; i < item->end; ++i)
            to[pixels[i]] = from[pixels[i]];
        item->state = shownState(item->drawn);
        area |= item->box;
    }
    return area;
}
