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

// A line's minor coordinate in fixed point, 32 bits of fraction: whole numbers step it
// from column to column, so a column gets the same pixel however far from the line's start
// a band of the picture begins.
constexpr double kFixedOne = 4294967296.0;

// The columns of the major axis whose centres the line passes, those whose pixel on the
// minor axis lies inside the picture; the minor coordinate at a column is found from the
// line's first column alone.
template <class Put> void plotAlong(Axis major, Axis minor, const Put& put) {
    const double slope =
        major.to > major.from ? (minor.to - minor.from) / (major.to - major.from) : 0.0;
    const auto inside = [](double pixel, const Axis& axis) {
        return pixel + axis.shift >= 0 && pixel + axis.shift < axis.size;
    };
    const double origin = std::ceil(major.from - 0.5);
    double first = origin;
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
    if (columns.first > columns.last)
        return;
    const long long step = std::llround(slope * kFixedOne);
    long long at = std::llround((minor.from + (origin + 0.5 - major.from) * slope) * kFixedOne) +
                   (columns.first - major.shift - static_cast<long long>(origin)) * step;
    const auto size = static_cast<unsigned>(minor.size);
    for (int column = columns.first; column <= columns.last; ++column, at += step) {
        const int row = static_cast<int>(at >> 32) + minor.shift;
        if (static_cast<unsigned>(row) < size)
            put(column, row);
    }
}

// The line's pixels along its major axis, each written by `put(x, y)`.
template <class Put> void plotLine(QPointF a, QPointF b, QPoint shift, QSize size, const Put& put) {
    if (std::abs(b.y() - a.y()) > std::abs(b.x() - a.x())) {
        if (b.y() < a.y())
            std::swap(a, b);
        plotAlong({a.y(), b.y(), shift.y(), size.height()}, {a.x(), b.x(), shift.x(), size.width()},
                  [&put](int y, int x) { put(x, y); });
    } else {
        if (b.x() < a.x())
            std::swap(a, b);
        plotAlong({a.x(), b.x(), shift.x(), size.width()}, {a.y(), b.y(), shift.y(), size.height()},
                  put);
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

OwnerMark ownerMarkOn(QImage& image, QRgb colour) {
    return {reinterpret_cast<QRgb*>(image.bits()),
            static_cast<std::size_t>(image.bytesPerLine()) / sizeof(QRgb), colour | 0xff000000u};
}

Canvas::Canvas(QPainter& painter)
    : device(painter.device()), world(painter.worldTransform()),
      transform(painter.deviceTransform()), bits(reinterpret_cast<QRgb*>(imageOf(painter).bits())),
      stride(static_cast<std::size_t>(imageOf(painter).bytesPerLine()) / sizeof(QRgb)),
      width(imageOf(painter).width()), height(imageOf(painter).height()) {}

bool Canvas::follows(const QPainter& painter) const {
    return painter.device() == device && painter.worldTransform() == world;
}

// In pixels of the picture moved by the transform's whole pixels, so that the bands of a
// picture, which differ by whole rows, see the same numbers.
void Canvas::thinLine(QPointF from, QPointF to, QRgb colour, const OwnerMark* owner) const {
    const QPoint shift(static_cast<int>(std::floor(transform.dx())),
                       static_cast<int>(std::floor(transform.dy())));
    const QTransform unshifted = transform * QTransform::fromTranslate(-shift.x(), -shift.y());
    const QPointF a = unshifted.map(from);
    const QPointF b = unshifted.map(to);
    const QRgb pixel = opaque(colour);
    QRgb* const picture = bits;
    const std::size_t rowStride = stride;
    if (owner) {
        const OwnerMark mark = *owner;
        plotLine(a, b, shift, QSize(width, height), [=](int x, int y) {
            picture[static_cast<std::size_t>(y) * rowStride + x] = pixel;
            mark.bits[static_cast<std::size_t>(y) * mark.stride + x] = mark.colour;
        });
    } else {
        plotLine(a, b, shift, QSize(width, height), [=](int x, int y) {
            picture[static_cast<std::size_t>(y) * rowStride + x] = pixel;
        });
    }
}

void Canvas::icon(QPoint at, const QImage& icon, std::optional<QRgb> colour,
                  const OwnerMark* owner) const {
    const IconPixels columns =
        iconPixels(at.x(), icon.width(), transform.m11(), transform.dx(), width);
    const IconPixels rows =
        iconPixels(at.y(), icon.height(), transform.m22(), transform.dy(), height);
    for (int r = 0; r < rows.count; ++r) {
        const auto* from = reinterpret_cast<const QRgb*>(icon.constScanLine(rows.source[r]));
        QRgb* to = bits + static_cast<std::size_t>(rows.device[r]) * stride;
        QRgb* marked = owner
                           ? owner->bits + static_cast<std::size_t>(rows.device[r]) * owner->stride
                           : nullptr;
        for (int c = 0; c < columns.count; ++c) {
            const QRgb shown = from[columns.source[c]];
            if (qAlpha(shown) == 0)
                continue;
            to[columns.device[c]] = opaque(colour ? *colour : shown);
            if (marked)
                marked[columns.device[c]] = owner->colour;
        }
    }
}

void drawThinLine(QPainter& painter, QPointF from, QPointF to, QRgb colour) {
    Canvas(painter).thinLine(from, to, colour);
}

void drawIcon(QPainter& painter, QPoint at, const QImage& icon, std::optional<QRgb> colour) {
    Canvas(painter).icon(at, icon, colour);
}

} // namespace pixel_raster
