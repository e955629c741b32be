#pragma once

#include "ViewTransform.h"
#include "draw/Display.h"

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <vector>

class Circuit;
class LabelStyle;
class QPainter;

// The items that reach a picture, painted band by band on the threads of Qt's pool. A
// zoomed-out view holds tens of thousands of items whose pixels are spread over the whole
// picture; a band of it stays in one core's cache while its items are drawn there, and the
// bands are drawn at once. Each band is an image over the picture's own pixels and draws
// its items in circuit order, so the picture is what drawing it whole gives.
class PictureBands {
public:
    // Finds the items reaching a picture of `size` logical pixels in the view and their
    // states, measuring labels in the style given (here, so that the bands only read its
    // widths).
    void collect(const Circuit& circuit, const ViewTransform& view, QSize size,
                 const LabelStyle& labels);
    const std::vector<DrawnItem>& items() const { return found; }
    // What each item showed when it was found (its shownState).
    const std::vector<int>& states() const { return drawnStates; }
    const ViewTransform& view() const { return shownView; }

    // Paints the picture's bands: `paintBand` gets a painter on one band, with the view's
    // transform, and the numbers of the items that reach the band, in circuit order. An
    // antialiased line's edge depends on where the painter clips it, so antialiased
    // drawings take the picture as one band.
    using PaintBand = std::function<void(QPainter&, const std::vector<uint32_t>&)>;
    void paint(QImage& picture, const PaintBand& paintBand, bool antialiased = false) const;

private:
    struct Rows {
        float top;
        float bottom;
    };
    ViewTransform shownView;
    std::vector<DrawnItem> found;
    std::vector<int> drawnStates;
    // The logical rows of the picture each item may reach.
    std::vector<Rows> reach;
};
