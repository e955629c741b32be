#include "CircuitView.h"

#include "draw/Display.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

namespace {

// Arrow keys and the wheel move the view by half an icon.
constexpr int kScrollLine = 16;

} // namespace

CircuitView::CircuitView(QAbstractScrollArea& a, const Circuit& c, const Selection& s,
                         const CircuitGestures& g)
    : area(a), circuit(c), selection(s), gestures(g),
      shownPicture([this](bool newPicture) { showDrawn(newPicture); }) {
    for (QScrollBar* bar : {area.horizontalScrollBar(), area.verticalScrollBar()})
        bar->setSingleStep(kScrollLine);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The picture covers the whole viewport, so Qt need not clear it first.
    area.viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    fitPictureToViewport();
}

ViewTransform CircuitView::transform() const {
    return ViewTransform(zoomFactor, scrollOffset());
}

TPoint CircuitView::toCircuit(QPoint viewportPoint) const {
    return transform().toCircuit(viewportPoint);
}

QPoint CircuitView::toViewport(TPoint circuitPoint) const {
    return transform().toViewport(circuitPoint);
}

QPoint CircuitView::scrollOffset() const {
    return QPoint(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value());
}

void CircuitView::setZoom(double zoom, QPoint anchor) {
    const double bounded = boundedZoom(zoom);
    if (bounded == zoomFactor)
        return;
    const QPoint offset = transform().offsetKeeping(anchor, bounded);
    zoomFactor = bounded;
    scrollTo(offset);
}

void CircuitView::setZoom(double zoom) {
    setZoom(zoom, area.viewport()->rect().center());
}

void CircuitView::zoomIn() {
    setZoom(zoomStepIn(zoomFactor));
}

void CircuitView::zoomOut() {
    setZoom(zoomStepOut(zoomFactor));
}

// An empty circuit is shown at 100% from the origin.
void CircuitView::fitCircuit() {
    const TRect bounds = exactCircuitBox();
    if (circuit.empty()) {
        zoomFactor = 1.0;
        scrollTo(QPoint(0, 0));
        return;
    }
    const QSize size = area.viewport()->size() - QSize(2 * kFitMargin, 2 * kFitMargin);
    zoomFactor = std::clamp(std::min(static_cast<double>(size.width()) / bounds.Width(),
                                     static_cast<double>(size.height()) / bounds.Height()),
                            kMinFitZoom, ViewTransform::kMaxZoom);
    scrollTo(transform().scaled(bounds).center() - area.viewport()->rect().center());
}

void CircuitView::scrollToCircuitStart() {
    const QPoint corner =
        circuit.empty() ? QPoint() : transform().scaled(exactCircuitBox()).topLeft();
    scrollTo(corner - QPoint(kFitMargin, kFitMargin));
}

void CircuitView::scrollTo(QPoint offset) {
    movingView = true;
    followCircuitBounds(offset);
    area.horizontalScrollBar()->setValue(offset.x());
    area.verticalScrollBar()->setValue(offset.y());
    movingView = false;
    showMoved();
}

// Painted at once rather than when Qt gets to it: a running window's next tick, which maps
// the pixels of the moved picture, would otherwise come first.
void CircuitView::showMoved() {
    drawMoved();
    area.viewport()->repaint();
}

void CircuitView::drawMoved() {
    followCircuitBounds(scrollOffset());
    shownPicture.show(circuit, transform());
}

// Once the map came, redisplay asks for what it drew over the picture: flushing the whole
// viewport again would cost a frame at a device pixel ratio of 2.
void CircuitView::showDrawn(bool newPicture) {
    redisplay();
    if (newPicture)
        area.viewport()->update();
}

// A dragged element moves along with the view and the range grows with it, as far as a
// 16-bit coordinate reaches.
void CircuitView::scrollAlong(QPoint delta) {
    constexpr int low = std::numeric_limits<int16_t>::min();
    constexpr int high = std::numeric_limits<int16_t>::max() + kIconSize;
    const QRect reach = transform().scaled(TRect(low, low, high, high));
    const QPoint target = scrollOffset() + delta;
    const QSize size = area.viewport()->size();
    scrollTo(QPoint(std::clamp(target.x(), reach.left(), reach.right() + 1 - size.width()),
                    std::clamp(target.y(), reach.top(), reach.bottom() + 1 - size.height())));
}

// Found again only after an edit: a step moves nothing, and every tick asks.
TRect CircuitView::circuitBox() {
    if (!knownBoundsAt || *knownBoundsAt != circuit.changes()) {
        knownBounds = circuitBounds(circuit, labelStyle());
        knownBoundsAt = circuit.changes();
        boundsLoose = false;
    }
    return knownBounds;
}

TRect CircuitView::exactCircuitBox() {
    if (boundsLoose)
        knownBoundsAt.reset();
    return circuitBox();
}

// The scroll range only needs a box that holds the circuit; finding the exact one again
// would visit every element at every move of a drag.
void CircuitView::growBoundsBy(std::span<const Primitive* const> moved) {
    if (!knownBoundsAt || *knownBoundsAt + moved.size() != circuit.changes() || circuit.empty())
        return;
    const auto grow = [this](const TRect& box) {
        knownBounds =
            TRect(std::min(knownBounds.left, box.left), std::min(knownBounds.top, box.top),
                  std::max(knownBounds.right, box.right), std::max(knownBounds.bottom, box.bottom));
    };
    for (const Primitive* element : moved) {
        grow(TRect(element->getPosition(), TSize{kIconSize, kIconSize}));
        if (!element->getLabel().empty())
            grow(labelBox(*element, labelStyle()));
    }
    knownBoundsAt = circuit.changes();
    boundsLoose = boundsLoose || !moved.empty();
}

QSize CircuitView::extentToShow() {
    const TRect box = exactCircuitBox();
    return transform().scaled(TRect(0, 0, box.right + kFitMargin, box.bottom + kFitMargin)).size();
}

void CircuitView::followCircuitBounds(QPoint offset) {
    const TRect box = circuitBox();
    const QRect range = transform().scaled(TRect(std::min(box.left, 0), std::min(box.top, 0),
                                                 std::max(box.right, int{kScrollRange}),
                                                 std::max(box.bottom, int{kScrollRange})));
    const auto follow = [](QScrollBar* bar, int from, int to, int margin, int keep) {
        bar->setRange(std::min(from - margin, keep), std::max(to, keep));
    };
    const QSize size = area.viewport()->size();
    follow(area.horizontalScrollBar(), range.left(), range.right() + 1, size.width(), offset.x());
    follow(area.verticalScrollBar(), range.top(), range.bottom() + 1, size.height(), offset.y());
}

void CircuitView::redisplay() {
    followCircuitBounds(scrollOffset());
    const QRect changed = shownPicture.drawOver(circuit, transform());
    if (!changed.isEmpty())
        area.viewport()->update(changed);
}

void CircuitView::repaint() {
    followCircuitBounds(scrollOffset());
    shownPicture.setMarks(EditMarks::of(selection, gestures));
    shownPicture.repaint(circuit, transform());
    area.viewport()->update();
}

void CircuitView::showMarks() {
    const QRect changed =
        shownPicture.showMarks(circuit, transform(), EditMarks::of(selection, gestures));
    if (!changed.isEmpty())
        area.viewport()->update(changed);
}

void CircuitView::showMoved(std::span<const Primitive* const> moved) {
    growBoundsBy(moved);
    followCircuitBounds(scrollOffset());
    const std::optional<QRect> changed =
        shownPicture.followMoves(circuit, transform(), moved, EditMarks::of(selection, gestures));
    if (!changed)
        repaint();
    else if (!changed->isEmpty())
        area.viewport()->update(*changed);
}

void CircuitView::showDrawnOn() {
    area.viewport()->update();
}

void CircuitView::paint(const QPaintEvent& event) {
    QPainter painter(area.viewport());
    shownPicture.paint(painter, event.rect());
}

bool CircuitView::wheelZoom(QWheelEvent& event) {
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    constexpr int kNotch = 120;
    zoomWheel += event.angleDelta().y();
    const QPoint anchor = event.position().toPoint();
    for (; zoomWheel >= kNotch; zoomWheel -= kNotch)
        setZoom(zoomStepIn(zoomFactor), anchor);
    for (; zoomWheel <= -kNotch; zoomWheel += kNotch)
        setZoom(zoomStepOut(zoomFactor), anchor);
    event.accept();
    return true;
}

void CircuitView::resized() {
    area.horizontalScrollBar()->setPageStep(area.viewport()->width());
    area.verticalScrollBar()->setPageStep(area.viewport()->height());
    fitPictureToViewport();
}

void CircuitView::fitPictureToViewport() {
    QWidget* viewport = area.viewport();
    shownPicture.resize(viewport->size(), viewport->palette().color(viewport->backgroundRole()),
                        area.font(), viewport->devicePixelRatioF());
    drawMoved();
    // Not repainted at once: a viewport resized before its window is exposed paints nothing
    // then, and Qt would ask later only for the parts it knew of.
    viewport->update();
}

void CircuitView::fontChanged() {
    knownBoundsAt.reset();
    fitPictureToViewport();
}

void CircuitView::scrolled() {
    if (!movingView)
        showMoved();
}
