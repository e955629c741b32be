#include "PixelRaster.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

QImage& imageOf(QPainter& painter) {
    return *static_cast<QImage*>(painter.device());
}

// An opaque pixel, whatever the picture's 32-bit format.
QRgb opaque(QRgb colour) {
    return colour | 0xff000000u;
}

// One axis of a line: where it starts and ends, in pixels of the picture moved by a whole
// number of pixels, `shift`, so that the bands of a picture (which differ by whole rows) see
// the same numbers; and the picture's size along it.
struct Axis {
    double from;
    double to;
    int shift;
    int size;
};

// Pixels first to last of an axis; none when last < first.
struct Span {
    int first;
    int last;
};

// The part of [first, last] inside an axis of `size` pixels.
Span within(double first, double last, int size) {
    const double low = std::max(first, 0.0);
    const double high = std::min(last, static_cast<double>(size - 1));
    if (!(low <= high))
        return {0, -1};
    return {static_cast<int>(low), static_cast<int>(high)};
}

class LinePlot {
public:
    LinePlot(QImage& image, QRgb colour)
        : bits(reinterpret_cast<QRgb*>(image.bits())),
          stride(static_cast<std::size_t>(image.bytesPerLine()) / sizeof(QRgb)),
          pixel(opaque(colour)) {}

    void put(int x, int y) { bits[static_cast<std::size_t>(y) * stride + x] = pixel; }

private:
    QRgb* bits;
    std::size_t stride;
    QRgb pixel;
};

// The columns of the major axis whose centres the line passes, those whose pixel on the
// minor axis lies inside the picture; the minor coordinate at a column is found from the
// line's start alone.
template <class Put> void plotAlong(Axis major, Axis minor, const Put& put) {
    const double slope =
        major.to > major.from ? (minor.to - minor.from) / (major.to - major.from) : 0.0;
    const auto inside = [](double pixel, const Axis& axis) {
        return pixel + axis.shift >= 0 && pixel + axis.shift < axis.size;
    };
    double first = std::ceil(major.from - 0.5);
    double last = std::floor(major.to - 0.5);
    if (first > last) {
        // Shorter than a pixel: the pixel of its middle.
        const double x = std::floor((major.from + major.to) / 2);
        const double y = std::floor((minor.from + minor.to) / 2);
        if (inside(x, major) && inside(y, minor))
            put(static_cast<int>(x) + major.shift, static_cast<int>(y) + minor.shift);
        return;
    }
    if (slope != 0) {
        const double a = (-minor.shift - minor.from) / slope + major.from - 0.5;
        const double b = (minor.size - minor.shift - minor.from) / slope + major.from - 0.5;
        first = std::max(first, std::floor(std::min(a, b)) - 1);
        last = std::min(last, std::ceil(std::max(a, b)) + 1);
    } else if (!inside(std::floor(minor.from), minor)) {
        return;
    }
    const Span columns = within(first + major.shift, last + major.shift, major.size);
    for (int column = columns.first; column <= columns.last; ++column) {
        const double row =
            std::floor(minor.from + (column - major.shift + 0.5 - major.from) * slope);
        if (inside(row, minor))
            put(column, static_cast<int>(row) + minor.shift);
    }
}

// The device pixels of one axis that an icon covers, each with the icon pixel it shows: the
// pixel whose centre lies in (edge, edge + size] once mapped back, as the raster engine
// covers a scaled picture and ViewTransform::toCircuit finds it.
struct IconPixels {
    std::array<int, 64> device{};
    std::array<int, 64> source{};
    int count = 0;
};

IconPixels iconPixels(int at, int iconSize, double scale, double shift, int deviceSize) {
    IconPixels found;
    const double left = std::floor(at * scale + shift) - 1;
    const double right = std::ceil((at + iconSize) * scale + shift) + 1;
    const Span span = within(left, right, deviceSize);
    for (int pixel = span.first; pixel <= span.last && found.count < 64; ++pixel) {
        const double cell = std::ceil((pixel + 0.5 - shift) / scale) - 1 - at;
        if (cell < 0 || cell >= iconSize)
            continue;
        found.device[found.count] = pixel;
        found.source[found.count] = static_cast<int>(cell);
        ++found.count;
    }
    return found;
}

} // namespace

namespace pixel_raster {

bool drawsDirectly(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (!painter.isActive() || device->devType() != QInternal::Image || painter.hasClipping() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0 || painter.deviceTransform().type() > QTransform::TxScale)
        return false;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

void drawThinLine(QPainter& painter, QPointF from, QPointF to, QRgb colour) {
    const QTransform transform = painter.deviceTransform();
    const auto shiftX = static_cast<int>(std::floor(transform.dx()));
    const auto shiftY = static_cast<int>(std::floor(transform.dy()));
    const QTransform unshifted = transform * QTransform::fromTranslate(-shiftX, -shiftY);
    QPointF a = unshifted.map(from);
    QPointF b = unshifted.map(to);
    QImage& image = imageOf(painter);
    LinePlot plot(image, colour);
    const bool steep = std::abs(b.y() - a.y()) > std::abs(b.x() - a.x());
    if (steep) {
        if (b.y() < a.y())
            std::swap(a, b);
        plotAlong({a.y(), b.y(), shiftY, image.height()}, {a.x(), b.x(), shiftX, image.width()},
                  [&plot](int y, int x) { plot.put(x, y); });
    } else {
        if (b.x() < a.x())
            std::swap(a, b);
        plotAlong({a.x(), b.x(), shiftX, image.width()}, {a.y(), b.y(), shiftY, image.height()},
                  [&plot](int x, int y) { plot.put(x, y); });
    }
}

void drawIcon(QPainter& painter, QPoint at, const QImage& icon, std::optional<QRgb> colour) {
    const QTransform transform = painter.deviceTransform();
    QImage& image = imageOf(painter);
    const IconPixels columns =
        iconPixels(at.x(), icon.width(), transform.m11(), transform.dx(), image.width());
    const IconPixels rows =
        iconPixels(at.y(), icon.height(), transform.m22(), transform.dy(), image.height());
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    const auto stride = static_cast<std::size_t>(image.bytesPerLine()) / sizeof(QRgb);
    for (int r = 0; r < rows.count; ++r) {
        const auto* from = reinterpret_cast<const QRgb*>(icon.constScanLine(rows.source[r]));
        QRgb* to = bits + static_cast<std::size_t>(rows.device[r]) * stride;
        for (int c = 0; c < columns.count; ++c) {
            const QRgb shown = from[columns.source[c]];
            if (qAlpha(shown) != 0)
                to[columns.device[c]] = opaque(colour ? *colour : shown);
        }
    }
}

} // namespace pixel_raster
