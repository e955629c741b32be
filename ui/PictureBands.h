#pragma once

#include "QtPainterDC.h"
#include "ViewTransform.h"
#include "draw/Display.h"
#include "draw/ItemIndex.h"

#include <QImage>
#include <QSize>
#include <QTransform>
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
// its items layer by layer (see itemLayer), each in circuit order, so the picture is what
// drawing it whole gives.
//
// The items are found in a snapshot of the circuit's index, which holds their shapes and
// states and owns the labels' texts, so that neither finding nor painting them reads the
// circuit: either may run on another thread while the circuit steps or is edited.
class PictureBands {
public:
    PictureBands() = default;
    // The shapes point into the texts kept here.
    PictureBands(const PictureBands&) = delete;
    PictureBands& operator=(const PictureBands&) = delete;

    // Finds the items of the snapshot reaching a picture of `size` logical pixels in the
    // view, with their states and shapes; the snapshot was taken of `circuit` at `changes`.
    void collect(const Circuit* circuit, uint64_t changes, ItemIndex::Snapshot snapshot,
                 const ViewTransform& view, QSize size);
    const std::vector<DrawnItem>& items() const { return found; }
    // What each item showed when it was found (its shownState), and how it was drawn.
    const std::vector<int>& states() const { return drawnStates; }
    const std::vector<ItemShape>& shapes() const { return drawnShapes; }
    const ViewTransform& view() const { return shownView; }
    // What the items were found in.
    const ItemIndex::Snapshot& snapshot() const { return source; }
    // The circuit, and its change count, the items were found in.
    const Circuit* circuit() const { return foundIn; }
    uint64_t changes() const { return foundAt; }

    // Paints the picture's bands: `paintBand` gets a painter on one band, with the view's
    // transform, and the numbers of the items that reach the band, in drawing order. An
    // antialiased line's edge depends on where the painter clips it, so antialiased
    // drawings take the picture as one band.
    using PaintBand = std::function<void(QPainter&, const std::vector<uint32_t>&)>;
    // In the background, on threads that yield to the window's.
    void paint(QImage& picture, const PaintBand& paintBand, bool antialiased = false,
               bool background = false) const;
    // Paints the picture's device rows [top, bottom) alone, on this thread, as paint paints
    // a band.
    void paintRows(QImage& picture, int top, int bottom, const PaintBand& paintBand) const;
    // The numbers of the items that reach each of the device rects of a picture of the
    // pixel ratio, in drawing order, into `reaching` (one list per rect).
    void findReaching(const std::vector<QRect>& deviceRects, double ratio,
                      std::vector<std::vector<uint32_t>>& reaching) const;
    // Paints the device rect alone, as paint paints a band, on an image whose first pixel
    // (the rect's top-left corner) is at `bits`, with the items given.
    void paintRect(uchar* bits, qsizetype bytesPerLine, QImage::Format format, double ratio,
                   const QRect& deviceRect, const std::vector<uint32_t>& items,
                   const PaintBand& paintBand) const;
    // Draws the items as they were found over the picture, in the style. With `owners` (a
    // map of the picture's size, see PixelOwners::blankMap) and without antialiasing, each
    // pixel's owner is marked there in the same pass, item i as owner i + 1, as
    // PixelOwners::build would draw it.
    void draw(QImage& picture, DrawingStyle style, const LabelStyle& labels,
              bool background = false, QImage* owners = nullptr) const;

private:
    // A band's painter, its device rows [top, bottom) and the items that reach them.
    using PaintRows = std::function<void(QPainter&, int, int, const std::vector<uint32_t>&)>;
    void paintBands(QImage& picture, const PaintRows& paintRows, bool antialiased,
                    bool background) const;
    void paintRowsOn(uchar* bits, const QImage& picture, int top, int bottom,
                     const PaintRows& paintRows) const;
    // The rows [top, bottom) of the image, as an image over its pixels with its pixel ratio.
    static QImage rowsOf(uchar* bits, const QImage& image, int top, int bottom);
    QTransform bandTransform(const QImage& picture, int top) const;

    struct Rows {
        float top;
        float bottom;
    };
    ViewTransform shownView;
    const Circuit* foundIn = nullptr;
    uint64_t foundAt = 0;
    std::vector<DrawnItem> found;
    std::vector<int> drawnStates;
    std::vector<ItemShape> drawnShapes;
    // Holds the labels' texts the shapes view.
    ItemIndex::Snapshot source;
    // The logical rows of the picture each item may reach.
    std::vector<Rows> reach;
    // Each item's layer (see itemLayer), when the view lies in more than one.
    std::vector<uint8_t> layers;
    bool layered = false;
};
