#pragma once

#include "ViewTransform.h"
#include "draw/Display.h"

#include <QRect>
#include <QRegion>
#include <QTransform>
#include <vector>

class QImage;

// The device pixels of a picture that an edit in place redraws: around every item it
// concerns, where the item was and where it is now. A wire counts as pieces along its
// line, so that a long diagonal wire brings in the pixels near it rather than its box.
class RedrawArea {
public:
    RedrawArea(const ViewTransform& view, const QImage& picture);

    void add(const ItemShape& shape);
    // An area in circuit coordinates, such as a selection frame's.
    void addCircuitArea(const QRect& area);
    void addDevice(const QRect& deviceRect);
    // The area as disjoint device rects within the picture.
    std::vector<QRect> rects() const;
    // How many of the picture's pixels it covers.
    qint64 pixelCount() const;

private:
    void addPiece(QPointF from, QPointF to);

    QTransform toDevice;
    QRect pictureRect;
    // Past an item's shape by a pen's half width and the rounding to device pixels.
    int margin;
    QRegion region;
};
