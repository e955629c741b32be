#include "WireRaster.h"

#include "PixelRaster.h"
#include "PremultipliedPixels.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The x of a row's pixel centres that lie within a distance of the segment: a closed
// interval, empty when from > to.
struct Interval {
    double from = 1;
    double to = 0;
    bool empty() const { return from > to; }
    Interval united(const Interval& other) const {
        if (empty())
            return other;
        if (other.empty())
            return *this;
        return {std::min(from, other.from), std::max(to, other.to)};
    }
    bool holds(double x) const { return x >= from && x <= to; }
};

// The values of x at which low <= slope * x + base <= high, given 1 / slope, or 0 for a
// slope of 0 (every x when the base lies between, none when not). The reciprocal is found
// once per wire, since a division per row and bound was a good part of a wire's time.
Interval solve(double inverseSlope, double base, double low, double high) {
    if (inverseSlope == 0)
        return base >= low && base <= high ? Interval{-1e18, 1e18} : Interval{};
    const double a = (low - base) * inverseSlope;
    const double b = (high - base) * inverseSlope;
    return {std::min(a, b), std::max(a, b)};
}

double inverse(double slope) {
    constexpr double kLevel = 1e-12;
    return std::abs(slope) < kLevel ? 0 : 1 / slope;
}

Interval intersected(const Interval& a, const Interval& b) {
    return {std::max(a.from, b.from), std::min(a.to, b.to)};
}

// A segment in the device pixels of the image, the whole pixels of a band's shift taken out.
class Segment {
public:
    Segment(QPointF from, QPointF to) : a(from), b(to) {
        length = QLineF(a, b).length();
        if (length > 0)
            along = (b - a) / length;
        inverseAlongX = inverse(along.x());
        inverseAcrossX = inverse(-along.y());
    }

    // Where the row's centre line runs within `reach` of the segment: the two end discs and
    // the band along it, whose union the shape (convex) is.
    Interval row(double y, double reach) const {
        Interval found = disc(a, y, reach).united(disc(b, y, reach));
        if (length == 0)
            return found;
        const double dy = y - a.y();
        const Interval lengthwise = solve(inverseAlongX, along.y() * dy, 0, length);
        const Interval across = solve(inverseAcrossX, along.x() * dy, -reach, reach);
        const Interval band = intersected(lengthwise, across);
        return found.united({band.from + a.x(), band.to + a.x()});
    }

    // Without std::hypot, whose care for overflow costs a tenth of a wire's time here.
    double distance(QPointF p) const {
        const double t = std::clamp(QPointF::dotProduct(p - a, along), 0.0, length);
        const QPointF off = p - (a + along * t);
        return std::sqrt(QPointF::dotProduct(off, off));
    }

    double top() const { return std::min(a.y(), b.y()); }
    double bottom() const { return std::max(a.y(), b.y()); }

private:
    static Interval disc(QPointF centre, double y, double radius) {
        const double dy = y - centre.y();
        if (std::abs(dy) > radius)
            return {};
        const double half = std::sqrt(radius * radius - dy * dy);
        return {centre.x() - half, centre.x() + half};
    }

    QPointF a;
    QPointF b;
    QPointF along;
    double length = 0;
    double inverseAlongX = 0;
    double inverseAcrossX = 0;
};

} // namespace

namespace wire_raster {

bool drawsOn(const QPainter& painter) {
    if (!pixel_raster::drawsDirectly(painter))
        return false;
    const QImage::Format format = static_cast<const QImage*>(painter.device())->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

void drawWire(QPainter& painter, const QLineF& line, double width, QRgb colour, bool antialiased,
              std::optional<QRect> clip) {
    const QTransform device = painter.deviceTransform();
    const QPoint shift(static_cast<int>(std::lround(device.dx())),
                       static_cast<int>(std::lround(device.dy())));
    const QTransform unshifted = device * QTransform::fromTranslate(-shift.x(), -shift.y());
    const Segment segment(unshifted.map(line.p1()), unshifted.map(line.p2()));
    const double half = width * device.m11() / 2;
    // Antialiased, pixels up to half a pixel past the edge are partly covered, and those half
    // a pixel inside it wholly.
    const double outer = antialiased ? half + 0.5 : half;
    const double inner = antialiased ? half - 0.5 : half;
    auto& image = *static_cast<QImage*>(painter.device());
    // The pixels written, moved by the shift as the segment is.
    const QRect written = clip.value_or(image.rect()).intersected(image.rect()).translated(-shift);
    const int top = std::max(static_cast<int>(std::floor(segment.top() - outer)), written.top());
    const int bottom =
        std::min(static_cast<int>(std::ceil(segment.bottom() + outer)), written.bottom());
    const QRgb opaque = colour | 0xff000000u;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int row = top; row <= bottom; ++row) {
        const double y = row + 0.5;
        const Interval reached = segment.row(y, outer);
        if (reached.empty())
            continue;
        const Interval whole = antialiased && inner > 0 ? segment.row(y, inner) : Interval{};
        const int first = std::max(static_cast<int>(std::ceil(reached.from - 0.5)), written.left());
        const int last = std::min(static_cast<int>(std::floor(reached.to - 0.5)), written.right());
        auto* pixels = reinterpret_cast<QRgb*>(bits + (row + shift.y()) * stride);
        for (int x = first; x <= last; ++x) {
            QRgb& pixel = pixels[x + shift.x()];
            if (!antialiased || whole.holds(x + 0.5)) {
                pixel = opaque;
                continue;
            }
            const double share =
                std::clamp(outer - segment.distance(QPointF(x + 0.5, y)), 0.0, 1.0);
            const auto alpha = static_cast<uint32_t>(std::lround(share * 255));
            if (alpha != 0)
                pixel = over(timesAlpha(opaque, alpha), pixel);
        }
    }
}

} // namespace wire_raster
