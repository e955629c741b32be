/*
 * Takes a snapshot of the marks an edited circuit shows, draws them, and finds where two snapshots
 * differ. Painting and comparing measure a mark by the same reach rectangles, so an area reported
 * as changed covers the whole mark drawn there. Both rely on the frames staying sorted by one
 * ordering, which the factory sets up.
 */
#include "EditMarks.h"

#include "CircuitGestures.h"
#include "Selection.h"
#include "draw/Pins.h"
#include "model/ElementKinds.h"

#include <QPainter>
#include <algorithm>
#include <iterator>

namespace {

const QColor kSelectionFrame(0, 0, 160);
const QColor kWireTarget(255, 140, 0);
// The frame runs just outside the icon, so that it never covers the picture.
constexpr int kFrameMargin = 2;
constexpr int kPinMarkRadius = 4;
// Past the marks' outlines by the half of a pen and a pixel of rounding.
constexpr int kReach = 2;

// Orders corners by row, then by column: (9, 2) comes before (1, 3). The sort and the set
// difference must share this ordering.
bool before(QPoint a, QPoint b) {
    return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
}

// With a margin and a reach of 2 each, the area starts 4 up and left of the corner and is 8 wider
// and higher than the icon.
QRect frameReach(QPoint corner) {
    const int side = kIconSize + 2 * (kFrameMargin + kReach);
    return QRect(corner - QPoint(kFrameMargin + kReach, kFrameMargin + kReach), QSize(side, side));
}

// The radius is 4 + 2 = 6, and the pin's own pixel adds one: a square of 13 by 13 centred on the
// pin.
QRect pinReach(QPoint pin) {
    const int radius = kPinMarkRadius + kReach;
    return QRect(pin - QPoint(radius, radius), QSize(2 * radius + 1, 2 * radius + 1));
}

// Never thinner than a device pixel: the raster engine blends a thinner line into what
// lies below, and a mark drawn again would then differ from the mark drawn once.
double leastWidth(const QPainter& painter, double width) {
    // Reads the horizontal scale alone, which must be above zero. At scale 0.5 a width of 1
    // becomes 2, just one device pixel.
    const double scale = painter.combinedTransform().m11();
    return scale * width >= 1 ? width : 1 / scale;
}

} // namespace

EditMarks EditMarks::of(const Selection& selection, const CircuitGestures& gestures) {
    EditMarks marks;
    marks.frames.reserve(static_cast<std::size_t>(selection.size()));
    for (const Primitive* element : selection) {
        const TPoint at = element->getPosition();
        marks.frames.emplace_back(at.x, at.y);
    }
    // Without the sort, the same elements selected in another order would compare as different
    // marks.
    std::sort(marks.frames.begin(), marks.frames.end(), before);
    if (const auto pin = gestures.pinUnderPointer()) {
        const TPoint at = pin->element->getPosition() +
                          inputPin(kindOf(pin->element->getID()).inputs, pin->input);
        marks.pin = QPoint(at.x, at.y);
    }
    return marks;
}

void EditMarks::paint(QPainter& painter, const QRectF& area) const {
    if (empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kSelectionFrame, leastWidth(painter, 1), Qt::DashLine));
    for (const QPoint corner : frames) {
        // An outline one pixel wide covers one pixel more than the size given to drawRect, hence
        // the - 1.
        if (area.intersects(frameReach(corner)))
            painter.drawRect(corner.x() - kFrameMargin, corner.y() - kFrameMargin,
                             kIconSize + 2 * kFrameMargin - 1, kIconSize + 2 * kFrameMargin - 1);
    }
    if (pin && area.intersects(pinReach(*pin))) {
        painter.setPen(QPen(kWireTarget, leastWidth(painter, 2)));
        painter.drawEllipse(*pin, kPinMarkRadius, kPinMarkRadius);
    }
    painter.restore();
}

std::vector<QRect> EditMarks::differences(const EditMarks& other) const {
    std::vector<QPoint> changed;
    // A corner in both lists drops out. An element moved from A to B leaves both A and B, so the
    // old frame is erased and the new one drawn.
    std::set_symmetric_difference(frames.begin(), frames.end(), other.frames.begin(),
                                  other.frames.end(), std::back_inserter(changed), before);
    std::vector<QRect> areas;
    areas.reserve(changed.size() + 2);
    for (const QPoint corner : changed)
        areas.push_back(frameReach(corner));
    // A ring that appears or vanishes gives one area, a ring that moves gives two; hence the 2
    // spare places reserved above.
    if (pin != other.pin) {
        for (const auto& marked : {pin, other.pin}) {
            if (marked)
                areas.push_back(pinReach(*marked));
        }
    }
    return areas;
}
