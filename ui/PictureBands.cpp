#include "PictureBands.h"

#include "BackgroundThreads.h"
#include "LabelStyle.h"

#include <QPainter>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cmath>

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
    paintRowsOn(picture.bits(), picture, top, bottom, paintBand);
}

// The image is detached once, before the bands share its pixels.
void PictureBands::paintRowsOn(uchar* bits, const QImage& picture, int top, int bottom,
                               const PaintBand& paintBand) const {
    const double ratio = picture.devicePixelRatio();
    QImage part(bits + top * picture.bytesPerLine(), picture.width(), bottom - top,
                picture.bytesPerLine(), picture.format());
    part.setDevicePixelRatio(ratio);
    const auto first = static_cast<float>(top / ratio);
    const auto last = static_cast<float>(bottom / ratio);
    std::vector<uint32_t> inBand;
    for (uint32_t i = 0; i < found.size(); ++i)
        if (reach[i].bottom >= first && reach[i].top <= last)
            inBand.push_back(i);
    QPainter painter(&part);
    painter.setTransform(shownView.painterTransform() * QTransform::fromTranslate(0, -top / ratio));
    paintBand(painter, inBand);
}

// An item's box is tested first: a view holds thousands of items, an edit a few rects.
void PictureBands::findReaching(const std::vector<QRect>& deviceRects, double ratio,
                                std::vector<std::vector<uint32_t>>& reaching) const {
    const QTransform toCircuit =
        (shownView.painterTransform() * QTransform::fromScale(ratio, ratio)).inverted();
    std::vector<TRect> areas;
    for (const QRect& rect : deviceRects) {
        const QRect area = toCircuit.mapRect(QRectF(rect)).toAlignedRect();
        const int reachBy = static_cast<int>(std::ceil(kPenReach));
        areas.emplace_back(area.left() - reachBy, area.top() - reachBy, area.right() + 1 + reachBy,
                           area.bottom() + 1 + reachBy);
    }
    reaching.resize(areas.size());
    for (std::vector<uint32_t>& list : reaching)
        list.clear();
    for (uint32_t i = 0; i < drawnShapes.size(); ++i) {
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

void PictureBands::paintRect(uchar* bits, qsizetype bytesPerLine, QImage::Format format,
                             double ratio, const QRect& deviceRect,
                             const std::vector<uint32_t>& items, const PaintBand& paintBand) const {
    QImage part(bits, deviceRect.width(), deviceRect.height(), bytesPerLine, format);
    part.setDevicePixelRatio(ratio);
    QPainter painter(&part);
    painter.setTransform(
        shownView.painterTransform() *
        QTransform::fromTranslate(-deviceRect.left() / ratio, -deviceRect.top() / ratio));
    paintBand(painter, items);
}

void PictureBands::paint(QImage& picture, const PaintBand& paintBand, bool antialiased,
                         bool background) const {
    uchar* bits = picture.bits();
    const auto paintOne = [&](const Band& band) {
        if (background)
            background_threads::yieldToWindow();
        paintRowsOn(bits, picture, band.top, band.bottom, paintBand);
    };
    std::vector<Band> bands = bandsOf(picture);
    if (antialiased || bands.size() == 1)
        paintOne({0, picture.height()});
    else if (background)
        QtConcurrent::blockingMap(&background_threads::pool(), bands, paintOne);
    else
        QtConcurrent::blockingMap(bands, paintOne);
}

void PictureBands::draw(QImage& picture, DrawingStyle style, const LabelStyle& labels,
                        bool background) const {
    paint(
        picture,
        [&](QPainter& painter, const std::vector<uint32_t>& items) {
            QtPainterDC dc(painter, labels, style);
            for (uint32_t item : items)
                drawShape(drawnShapes[item], dc);
        },
        style.antialiased, background);
}
