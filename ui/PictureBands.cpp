#include "PictureBands.h"

#include "BackgroundThreads.h"
#include "LabelStyle.h"
#include "OwnerDC.h"

#include <QPainter>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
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
    const QTransform transform = shown.painterTransform();
    const auto row = [&transform](int y) {
        return static_cast<float>(y * transform.m22() + transform.dy());
    };
    source.forEachIn(shown.circuitArea(QRect(QPoint(), size)), [&](const DrawnItem& item,
                                                                   const ItemShape& shape) {
        found.push_back(item);
        drawnStates.push_back(shownState(shape));
        drawnShapes.push_back(shape);
        reach.push_back({row(shape.box.top) - kPenReach, row(shape.box.bottom) + kPenReach});
    });
}

void PictureBands::paintRows(QImage& picture, int top, int bottom,
                             const PaintBand& paintBand) const {
    paintRowsOn(picture.bits(), picture, top, bottom,
                [&paintBand](QPainter& painter, int, int, const std::vector<uint32_t>& items) {
                    paintBand(painter, items);
                });
}

QImage PictureBands::rowsOf(uchar* bits, const QImage& image, int top, int bottom) {
    QImage part(bits + top * image.bytesPerLine(), image.width(), bottom - top,
                image.bytesPerLine(), image.format());
    part.setDevicePixelRatio(image.devicePixelRatio());
    return part;
}

QTransform PictureBands::bandTransform(const QImage& picture, int top) const {
    return shownView.painterTransform() *
           QTransform::fromTranslate(0, -top / picture.devicePixelRatio());
}

// The image is detached once, before the bands share its pixels.
void PictureBands::paintRowsOn(uchar* bits, const QImage& picture, int top, int bottom,
                               const PaintRows& paintRows) const {
    const double ratio = picture.devicePixelRatio();
    QImage part = rowsOf(bits, picture, top, bottom);
    const auto first = static_cast<float>(top / ratio);
    const auto last = static_cast<float>(bottom / ratio);
    std::vector<uint32_t> inBand;
    for (uint32_t i = 0; i < found.size(); ++i)
        if (reach[i].bottom >= first && reach[i].top <= last)
            inBand.push_back(i);
    QPainter painter(&part);
    painter.setTransform(bandTransform(picture, top));
    paintRows(painter, top, bottom, inBand);
}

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
        if (background)
            background_threads::yieldToWindow();
        paintRowsOn(bits, picture, band.top, band.bottom, paintRows);
    };
    std::vector<Band> bands = bandsOf(picture);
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
                if (ownerDC)
                    ownerDC->setOwner(item + 1);
                drawShape(drawnShapes[item], dc);
            }
        },
        style.antialiased, background);
}
