// The edits a circuit window's picture redraws in place: moves of elements and what was
// drawn over where elements lie, each costing the pixels it concerns rather than the view.

#include "CircuitPicture.h"

#include "model/Circuit.h"

#include <QPainter>

bool CircuitPicture::followsInPlace(const Circuit& circuit, const ViewTransform& view,
                                    std::size_t moves) const {
    return visible && !drawnOnByOthers && !backgroundDrawing.busy() && !chosen.antialiased &&
           !pendingMove && lastFullDrawing.circuit == &circuit && lastFullDrawing.view == view &&
           lastFullDrawing.size == picture.size() &&
           lastFullDrawing.changes + moves == circuit.changes() &&
           (moves == 0) == index.fits(circuit);
}

void CircuitPicture::addItemsOf(RedrawArea& area, const Circuit& circuit,
                                std::span<const Primitive* const> elements, bool fed) const {
    for (const Primitive* element : elements)
        index.forEachShapeOf(circuit, *element, fed,
                             [&area](const ItemShape& shape) { area.add(shape); });
}

// Nothing moved since the picture was drawn (a drag let go) leaves the marks and what was
// drawn over to redraw.
std::optional<QRect> CircuitPicture::followMoves(const Circuit& circuit, const ViewTransform& view,
                                                 std::span<const Primitive* const> moved,
                                                 EditMarks wanted) {
    if (lastFullDrawing.circuit == &circuit && lastFullDrawing.changes == circuit.changes())
        moved = {};
    if (!followsInPlace(circuit, view, moved.size()))
        return std::nullopt;
    const bool mapped = mapBeforeMoves(circuit, view);
    RedrawArea area(view, picture);
    addItemsOf(area, circuit, moved, true);
    for (const QRect& changedMarks : marks.differences(wanted))
        area.addCircuitArea(changedMarks);
    for (const QRect& rect : drawnOver)
        area.addDevice(rect);
    drawnOver.clear();
    if (!index.followMoves(circuit, moved, *labels))
        return std::nullopt;
    addItemsOf(area, circuit, moved, true);
    marks = std::move(wanted);
    if (!moved.empty() && !collectMoved(circuit, view, area))
        return QRect(QPoint(), logicalSize);
    const std::vector<QRect> rects = area.rects();
    redrawRects(rects, view);
    QRect redrawn;
    if (backgroundDrawing.mapping() && !moved.empty()) {
        redrawnBeforeMap.insert(redrawnBeforeMap.end(), rects.begin(), rects.end());
    } else if (mapped) {
        if (!moved.empty())
            owners.follow(*visible, chosen, *labels, rects, reaching);
        redrawn = drawChangedItems(view);
        paintMarks(toLogical(redrawn), view);
    }
    for (const QRect& rect : rects)
        redrawn |= rect;
    return toLogical(redrawn);
}

// The map brings the rest of the picture up to the levels the edit settled. Without one it
// is made only when a level differs from those the picture shows; one made in the
// background follows the moves when it comes.
bool CircuitPicture::mapBeforeMoves(const Circuit& circuit, const ViewTransform& view) {
    if (owners.fits(circuit, lastFullDrawing.changes, view, picture.size()))
        return true;
    if (backgroundDrawing.mapping() || index.holdsStatesOf(visible->snapshot()))
        return false;
    owners.build(*visible, picture, chosen, *labels);
    return true;
}

// The items in view found again in the index that followed the moves. Where most of the
// picture moved (everything selected), or the view is antialiased now, it is drawn whole
// instead; false then.
bool CircuitPicture::collectMoved(const Circuit& circuit, const ViewTransform& view,
                                  const RedrawArea& area) {
    chooseStyle(circuit, view);
    std::shared_ptr<PictureBands> items = collect(circuit, view);
    if (chosen.antialiased || 2 * area.pixelCount() > qint64{picture.width()} * picture.height()) {
        picture.fill(backgroundColour);
        drawCollected(std::move(items));
        return false;
    }
    keepShown(std::move(items));
    prepareStamps(*visible);
    lastFullDrawing = {&circuit, circuit.changes(), view, picture.size()};
    return true;
}

void CircuitPicture::redrawRects(const std::vector<QRect>& rects, const ViewTransform& view) {
    const double ratio = picture.devicePixelRatio();
    visible->findReaching(rects, ratio, reaching);
    uchar* bits = picture.bits();
    const qsizetype line = picture.bytesPerLine();
    for (std::size_t r = 0; r < rects.size(); ++r) {
        const QRect& rect = rects[r];
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * line) + rect.left();
            std::fill(row, row + rect.width(), backgroundColour.rgb());
        }
        visible->paintRect(bits + rect.top() * line + rect.left() * 4, line, picture.format(),
                           ratio, rect, reaching[r],
                           [&](QPainter& painter, const std::vector<uint32_t>& items) {
                               drawItemsIn(painter, rect, items, view);
                           });
    }
    for (const QRect& rect : rects)
        paintMarks(toLogical(rect), view);
}

// A label's text is placed at fractions of a pixel, which a painter moved to the rect's
// corner may round another way: labels are drawn on the whole picture, clipped to the rect.
void CircuitPicture::drawItemsIn(QPainter& part, const QRect& deviceRect,
                                 const std::vector<uint32_t>& items, const ViewTransform& view) {
    QtPainterDC partDC(part, *labels, chosen);
    std::optional<QPainter> whole;
    std::optional<QtPainterDC> wholeDC;
    for (const uint32_t item : items) {
        const DrawnItem& drawn = visible->items()[item];
        if (drawn.part != DrawnItem::Part::Label) {
            displayItem(drawn, partDC);
            continue;
        }
        if (!whole) {
            whole.emplace(&picture);
            const double ratio = picture.devicePixelRatio();
            whole->setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
            whole->setClipRect(deviceRect);
            whole->setTransform(view.painterTransform());
            wholeDC.emplace(*whole, *labels, chosen);
        }
        displayItem(drawn, *wholeDC);
    }
}

// The map was made of the picture before the moves redrew those rects in place.
void CircuitPicture::followRedrawnBeforeMap() {
    if (redrawnBeforeMap.empty())
        return;
    RedrawArea area(visible->view(), picture);
    for (const QRect& rect : redrawnBeforeMap)
        area.addDevice(rect);
    redrawnBeforeMap.clear();
    const std::vector<QRect> rects = area.rects();
    visible->findReaching(rects, picture.devicePixelRatio(), reaching);
    owners.follow(*visible, chosen, *labels, rects, reaching);
}

QImage& CircuitPicture::imageToDrawOver(const Circuit& circuit, const ViewTransform& view,
                                        std::span<const Primitive* const> elements) {
    settleMove();
    if (!followsInPlace(circuit, view, 0))
        return imageToDrawOn();
    RedrawArea area(view, picture);
    addItemsOf(area, circuit, elements, false);
    for (const QRect& rect : area.rects())
        drawnOver.push_back(rect);
    return picture;
}

// The owners' map still holds: what was drawn over covered no item's pixels in it.
QRect CircuitPicture::restoreDrawnOver(const Circuit& circuit, const ViewTransform& view) {
    if (drawnOver.empty())
        return {};
    RedrawArea area(view, picture);
    for (const QRect& rect : drawnOver)
        area.addDevice(rect);
    drawnOver.clear();
    if (!followsInPlace(circuit, view, 0)) {
        drawnOnByOthers = true;
        return {};
    }
    const std::vector<QRect> rects = area.rects();
    redrawRects(rects, view);
    QRect redrawn;
    for (const QRect& rect : rects)
        redrawn |= rect;
    return toLogical(redrawn);
}
