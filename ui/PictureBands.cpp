/*
 * Gathers the drawn items that reach a picture and paints them in horizontal bands, several at
 * once where that pays. collect has to run first: it fills lists that share one numbering, and the
 * other methods name an item by its position in them. A whole picture goes through paintBands,
 * which splits the rows, to paintRowsOn, which picks a band's items and sets up its painter. For
 * small areas, findReaching picks the items and paintRect paints them. Painting only reads the
 * lists, so the bands can share them.
 */
#include "PictureBands.h"

#include "BackgroundThreads.h"
#include "LabelStyle.h"
#include "OwnerDC.h"

#include <QPainter>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Fewer rows than this are not worth a thread of their own.
constexpr int kLeastBandRows = 32;
// More bands than this cost more in items visited again than they gain.
constexpr int kMostBands = 8;
// A pen of two circuit pixels and a label's rounding reach this far past an item's box.
constexpr float kPenReach = 3;

struct Band {
    int top; // device rows [top, bottom)
    int bottom;
};

// Splits the height into bands that meet without gap or overlap, since each ends at the row where
// the next begins. With three or more threads, 100 rows give 100 / 32 = 3 bands: 0 to 33, 33 to 66
// and 66 to 100. A picture of 20 rows gives 0, which the clamp raises to one band.
std::vector<Band> bandsOf(const QImage& picture) {
    const int height = picture.height();
    const int wanted =
        std::clamp(height / kLeastBandRows, 1, std::min(kMostBands, QThread::idealThreadCount()));
    std::vector<Band> bands;
    for (int i = 0; i < wanted; ++i)
        bands.push_back({height * i / wanted, height * (i + 1) / wanted});
    return bands;
}

} // namespace

void PictureBands::collect(const Circuit* circuit, uint64_t changes, ItemIndex::Snapshot snapshot,
                           const ViewTransform& shown, QSize size) {
    shownView = shown;
    foundIn = circuit;
    foundAt = changes;
    source = std::move(snapshot);
    found.clear();
    drawnStates.clear();
    drawnShapes.clear();
    reach.clear();
    layers.clear();
    // From this zoom upwards the layers list stays empty, so it may be read only when layered is
    // set.
    layered = shown.zoom() < kLayeredBelow;
    const QTransform transform = shown.painterTransform();
    const auto row = [&transform](int y) {
        return static_cast<float>(y * transform.m22() + transform.dy());
    };
    source.forEachIn(shown.circuitArea(QRect(QPoint(), size)), [&](const DrawnItem& item,
                                                                   const ItemShape& shape) {
        found.push_back(item);
        drawnStates.push_back(shownState(shape));
        drawnShapes.push_back(shape);
        // The box is mapped to the picture's logical rows and then widened. With a scale of 0.5
        // and a shift of 10, a box from 40 to 60 maps to 30 to 40 and is kept as 27 to 43.
        reach.push_back({row(shape.box.top) - kPenReach, row(shape.box.bottom) + kPenReach});
        if (layered)
            layers.push_back(static_cast<uint8_t>(itemLayer(shape, shown.zoom())));
    });
}

void PictureBands::paintRows(QImage& picture, int top, int bottom,
                             const PaintBand& paintBand) const {
    paintRowsOn(picture.bits(), picture, top, bottom,
                [&paintBand](QPainter& painter, int, int, const std::vector<uint32_t>& items) {
                    paintBand(painter, items);
                });
}

// The part borrows the picture's pixels and owns none, so the picture must outlive it. It keeps
// the full line length in bytes, which makes its row 0 the picture's row top.
QImage PictureBands::rowsOf(uchar* bits, const QImage& image, int top, int bottom) {
    QImage part(bits + top * image.bytesPerLine(), image.width(), bottom - top,
                image.bytesPerLine(), image.format());
    part.setDevicePixelRatio(image.devicePixelRatio());
    return part;
}

// The shift follows the view's transform and is in logical pixels, because a painter on an image
// scales by the pixel ratio itself. At ratio 2, a band starting at device row 64 is moved up by
// 32.
QTransform PictureBands::bandTransform(const QImage& picture, int top) const {
    return shownView.painterTransform() *
           QTransform::fromTranslate(0, -top / picture.devicePixelRatio());
}

// The image is detached once, before the bands share its pixels.
void PictureBands::paintRowsOn(uchar* bits, const QImage& picture, int top, int bottom,
                               const PaintRows& paintRows) const {
    const double ratio = picture.devicePixelRatio();
    QImage part = rowsOf(bits, picture, top, bottom);
    // The items' reach is in logical rows, so the device rows are divided by the ratio: at ratio
    // 2, rows 64 to 128 become 32 to 64. An item reaching from 60 to 70 is listed both here and in
    // the next band, and each band's image clips it to its own rows.
    const auto first = static_cast<float>(top / ratio);
    const auto last = static_cast<float>(bottom / ratio);
    std::vector<uint32_t> inBand;
    for (int layer = 0; layer < (layered ? kLayers : 1); ++layer)
        for (uint32_t i = 0; i < found.size(); ++i)
            if (reach[i].bottom >= first && reach[i].top <= last &&
                (!layered || layers[i] == layer))
                inBand.push_back(i);
    QPainter painter(&part);
    painter.setTransform(bandTransform(picture, top));
    paintRows(painter, top, bottom, inBand);
}

// An item's box is tested first: a view holds thousands of items, an edit a few rects.
void PictureBands::findReaching(const std::vector<QRect>& deviceRects, double ratio,
                                std::vector<std::vector<uint32_t>>& reaching) const {
    // The view maps the circuit to logical pixels and the ratio maps those to device pixels; the
    // inverse leads from a device rect back to the circuit.
    const QTransform toCircuit =
        (shownView.painterTransform() * QTransform::fromScale(ratio, ratio)).inverted();
    std::vector<TRect> areas;
    for (const QRect& rect : deviceRects) {
        const QRect area = toCircuit.mapRect(QRectF(rect)).toAlignedRect();
        const int reachBy = static_cast<int>(std::ceil(kPenReach));
        // QRect's right() and bottom() name the last pixel inside, so 1 is added to get the far
        // edge. An area with left 10 and width 5 has right() 14 and, with a reach of 3, becomes 7
        // to 18.
        areas.emplace_back(area.left() - reachBy, area.top() - reachBy, area.right() + 1 + reachBy,
                           area.bottom() + 1 + reachBy);
    }
    reaching.resize(areas.size());
    // Clearing drops the numbers of an earlier call, so a caller can pass the same lists again.
    for (std::vector<uint32_t>& list : reaching)
        list.clear();
    // Layer first, then number, is the order paintRowsOn uses too, so overlapping items stack the
    // same way in a repainted rect.
    for (int layer = 0; layer < (layered ? kLayers : 1); ++layer) {
        for (uint32_t i = 0; i < drawnShapes.size(); ++i) {
            if (layered && layers[i] != layer)
                continue;
            const ItemShape& shape = drawnShapes[i];
            for (std::size_t r = 0; r < areas.size(); ++r) {
                const TRect& area = areas[r];
                if (shape.box.left <= area.right && area.left <= shape.box.right &&
                    shape.box.top <= area.bottom && area.top <= shape.box.bottom &&
                    shapeReaches(shape, area))
                    reaching[r].push_back(i);
            }
        }
    }
}

void PictureBands::paintRect(uchar* bits, qsizetype bytesPerLine, QImage::Format format,
                             double ratio, const QRect& deviceRect,
                             const std::vector<uint32_t>& items, const PaintBand& paintBand) const {
    QImage part(bits, deviceRect.width(), deviceRect.height(), bytesPerLine, format);
    part.setDevicePixelRatio(ratio);
    QPainter painter(&part);
    // Moves the rect's top-left corner to the image's origin, in logical pixels as in
    // bandTransform.
    painter.setTransform(
        shownView.painterTransform() *
        QTransform::fromTranslate(-deviceRect.left() / ratio, -deviceRect.top() / ratio));
    paintBand(painter, items);
}

// Several threads may call paintBand at the same time, each with its own painter and list, so
// whatever else it touches must bear that.
void PictureBands::paint(QImage& picture, const PaintBand& paintBand, bool antialiased,
                         bool background) const {
    paintBands(
        picture,
        [&paintBand](QPainter& painter, int, int, const std::vector<uint32_t>& items) {
            paintBand(painter, items);
        },
        antialiased, background);
}

void PictureBands::paintBands(QImage& picture, const PaintRows& paintRows, bool antialiased,
                              bool background) const {
    uchar* bits = picture.bits();
    const auto paintOne = [&](const Band& band) {
        // This runs before each band, on the thread that is about to paint it.
        if (background)
            background_threads::yieldToWindow();
        paintRowsOn(bits, picture, band.top, band.bottom, paintRows);
    };
    std::vector<Band> bands = bandsOf(picture);
    // A single band is painted on the calling thread. blockingMap returns only when the last band
    // is done, so the references that paintOne captures stay valid throughout.
    if (antialiased || bands.size() == 1)
        paintOne({0, picture.height()});
    else if (background)
        QtConcurrent::blockingMap(&background_threads::pool(), bands, paintOne);
    else
        QtConcurrent::blockingMap(bands, paintOne);
}

// The map's band is painted through the same transform as the picture's, so that what the
// painter draws there lands on the same pixels.
void PictureBands::draw(QImage& picture, DrawingStyle style, const LabelStyle& labels,
                        bool background, QImage* owners) const {
    uchar* ownerBits = owners ? owners->bits() : nullptr;
    paintBands(
        picture,
        [&](QPainter& painter, int top, int bottom, const std::vector<uint32_t>& items) {
            QtPainterDC dc(painter, labels, style);
            // The order of these three matters: they are destroyed in reverse, so the painter ends
            // before the image it paints on goes.
            std::optional<QImage> ownerRows;
            std::optional<QPainter> ownerPainter;
            std::optional<OwnerDC> ownerDC;
            if (ownerBits) {
                ownerRows.emplace(rowsOf(ownerBits, *owners, top, bottom));
                ownerPainter.emplace(&*ownerRows);
                ownerPainter->setTransform(bandTransform(picture, top));
                ownerDC.emplace(*ownerPainter, labels, style);
                dc.markOwners(&*ownerDC);
            }
            for (uint32_t item : items) {
                // The owner is set before the shape is drawn, because dc marks the pixels as it
                // draws them. Adding 1 keeps item 0 apart from the 0 that stands for no item.
                if (ownerDC)
                    ownerDC->setOwner(item + 1);
                drawShape(drawnShapes[item], dc);
            }
        },
        style.antialiased, background);
}
