/*
 * Gathers the places an edit touches into one region of device pixels. Wires go in piece by piece
 * and boxes whole, but both end in addDevice, which clips to the picture and merges, so overlaps
 * count once. The transform is fixed at construction, so an area fits only the view and picture it
 * was made with.
 */
#include "RedrawArea.h"

#include <QImage>
#include <cmath>

namespace {

// A wire is cut into pieces no longer than this many device pixels.
constexpr double kWirePiece = 48;
// A pen of two circuit pixels and a label's rounding reach this far past an item's shape.
constexpr double kPenReach = 3;

} // namespace

// With a device scale of 1.5 the margin is ceil(3 * 1.5) + 2 = 7 pixels.
RedrawArea::RedrawArea(const ViewTransform& view, const QImage& picture)
    : toDevice(view.painterTransform() *
               QTransform::fromScale(picture.devicePixelRatio(), picture.devicePixelRatio())),
      pictureRect(picture.rect()),
      margin(static_cast<int>(std::ceil(kPenReach * toDevice.m11())) + 2) {}

void RedrawArea::add(const ItemShape& shape) {
    if (shape.part == DrawnItem::Part::Icon || shape.part == DrawnItem::Part::Label) {
        addCircuitArea(QRect(shape.box.left, shape.box.top, shape.box.Width(), shape.box.Height()));
        return;
    }
    const QPointF from = toDevice.map(QPointF(shape.from.x, shape.from.y));
    const QPointF to = toDevice.map(QPointF(shape.to.x, shape.to.y));
    // A wire 100 pixels long gives ceil(100 / 48) = 3 pieces; one of no length still gives one.
    const int pieces = std::max(
        1,
        static_cast<int>(std::ceil(std::hypot(to.x() - from.x(), to.y() - from.y()) / kWirePiece)));
    for (int i = 0; i < pieces; ++i)
        addPiece(from + (to - from) * i / pieces, from + (to - from) * (i + 1) / pieces);
}

void RedrawArea::addPiece(QPointF from, QPointF to) {
    addDevice(
        QRectF(from, to).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin));
}

void RedrawArea::addCircuitArea(const QRect& area) {
    addDevice(
        toDevice.mapRect(QRectF(area)).toAlignedRect().adjusted(-margin, -margin, margin, margin));
}

void RedrawArea::addDevice(const QRect& deviceRect) {
    const QRect within = deviceRect & pictureRect;
    if (!within.isEmpty())
        region += within;
}

std::vector<QRect> RedrawArea::rects() const {
    return {region.begin(), region.end()};
}

qint64 RedrawArea::pixelCount() const {
    qint64 count = 0;
    // The region's rects never overlap, so their sizes simply add up.
    for (const QRect& rect : region)
        count += static_cast<qint64>(rect.width()) * rect.height();
    return count;
}
