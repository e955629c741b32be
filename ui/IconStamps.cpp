#include "IconStamps.h"

#include "IconDrawings.h"
#include "PixelRaster.h"
#include "draw/WirePens.h"
#include "model/ElementKinds.h"
#include "platform/TDC.h"

#include <QPainter>
#include <cmath>

namespace {

// The two ends of a wire item, as displayItem draws it.
class WireEndsDC final : public TDC {
public:
    bool IsValid() const override { return true; }
    void DrawIcon(int, int, const TIcon&) override {}
    void MoveTo(TPoint p) override { from = QPointF(p.x, p.y); }
    void LineTo(TPoint p) override { to = QPointF(p.x, p.y); }
    void SelectObject(const TPen&) override {}
    void RestorePen() override {}
    void SetROP2(RasterOp) override {}
    void DrawLabel(const TRect&, std::string_view) override {}
    TSize TextExtent(std::string_view) const override { return {}; }

    QPointF from;
    QPointF to;
};

// Each 8-bit channel of the pixel times alpha / 255, rounded.
QRgb timesAlpha(QRgb pixel, uint32_t alpha) {
    uint32_t redBlue = (pixel & 0x00ff00ffu) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
    uint32_t alphaGreen = ((pixel >> 8) & 0x00ff00ffu) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

// A premultiplied pixel over an opaque one.
QRgb over(QRgb source, QRgb under) {
    const uint32_t alpha = qAlpha(source);
    if (alpha == 255)
        return source;
    return source + timesAlpha(under, 255 - alpha);
}

int floorDivision(long long value, int divisor) {
    return static_cast<int>(value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor));
}

QImage blankStamp(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The values of x at which low <= slope * x + base <= high; every x when the slope is 0 and
// the base lies between, none when it does not.
struct Interval {
    double from;
    double to;
};
Interval solve(double slope, double base, double low, double high) {
    constexpr double kLevel = 1e-12;
    if (std::abs(slope) < kLevel) {
        const bool inside = base >= low && base <= high;
        return inside ? Interval{-1e18, 1e18} : Interval{1, 0};
    }
    const double a = (low - base) / slope;
    const double b = (high - base) / slope;
    return {std::min(a, b), std::max(a, b)};
}

// A wire's body without antialiasing: the pixels whose centres lie within half the width of
// the segment between its ends (in device pixels, ends flat). Found row by row from the
// segment alone, shifted by the whole pixels the picture's band is moved by, so that a band
// gives exactly the pixels of the whole picture.
void fillBody(QImage& image, const QTransform& device, const QLineF& line, double halfWidth,
              QRgb colour) {
    const QPoint shift(static_cast<int>(std::lround(device.dx())),
                       static_cast<int>(std::lround(device.dy())));
    const QTransform unshifted = device * QTransform::fromTranslate(-shift.x(), -shift.y());
    const QPointF a = unshifted.map(line.p1());
    const QPointF b = unshifted.map(line.p2());
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (length == 0)
        return;
    const QPointF along = (b - a) / length;
    const double reach = halfWidth + 1;
    const int top =
        std::max(static_cast<int>(std::floor(std::min(a.y(), b.y()) - reach)), -shift.y());
    const int bottom = std::min(static_cast<int>(std::ceil(std::max(a.y(), b.y()) + reach)),
                                image.height() - 1 - shift.y());
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int row = top; row <= bottom; ++row) {
        const double dy = row + 0.5 - a.y();
        const Interval lengthwise = solve(along.x(), along.y() * dy, 0, length);
        const Interval across = solve(-along.y(), along.x() * dy, -halfWidth, halfWidth);
        const double from = std::max(lengthwise.from, across.from) + a.x();
        const double to = std::min(lengthwise.to, across.to) + a.x();
        const int first = std::max(static_cast<int>(std::ceil(from - 0.5)) + shift.x(), 0);
        const int last =
            std::min(static_cast<int>(std::floor(to - 0.5)) + shift.x(), image.width() - 1);
        auto* pixels = reinterpret_cast<QRgb*>(bits + (row + shift.y()) * stride);
        for (int x = first; x <= last; ++x)
            pixels[x] = colour;
    }
}

bool blendsDirectly(const QPainter& painter) {
    if (!pixel_raster::drawsDirectly(painter))
        return false;
    const QImage::Format format = static_cast<const QImage*>(painter.device())->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

IconStamps::Placed IconStamps::place(const QTransform& device, QPointF at) {
    const QPointF p = device.map(at);
    const long long x = std::llround(p.x() * kPhases);
    const long long y = std::llround(p.y() * kPhases);
    const QPoint pixel(floorDivision(x, kPhases), floorDivision(y, kPhases));
    return {pixel, static_cast<int>(x - 1LL * pixel.x() * kPhases),
            static_cast<int>(y - 1LL * pixel.y() * kPhases)};
}

uint64_t IconStamps::iconKey(IconId id, bool antialiased, const Placed& at) {
    return (static_cast<uint64_t>(id) << 16) | (antialiased ? 1u << 8 : 0u) |
           static_cast<uint64_t>(at.phaseX << 4 | at.phaseY);
}

uint64_t IconStamps::endKey(const TPen& pen, bool antialiased, const Placed& at) {
    const uint64_t colour = static_cast<uint64_t>(pen.color.red) << 16 |
                            static_cast<uint64_t>(pen.color.green) << 8 | pen.color.blue;
    return 1ULL << 63 | colour << 24 | static_cast<uint64_t>(pen.width & 0xff) << 16 |
           (antialiased ? 1u << 8 : 0u) | static_cast<uint64_t>(at.phaseX << 4 | at.phaseY);
}

void IconStamps::setScale(double scale) {
    if (scale == deviceScale)
        return;
    deviceScale = scale;
    stamps.clear();
}

// The phases are gathered first, one bit each, so that a view of many items costs a few
// operations per item and one stamp per icon and phase.
void IconStamps::prepare(const std::vector<DrawnItem>& items, const QTransform& device,
                         bool antialiased) {
    setScale(device.m11());
    std::vector<uint16_t> iconPhases;
    uint16_t endPhases = 0;
    const auto bit = [](const Placed& at) {
        return static_cast<uint16_t>(1u << (at.phaseX * kPhases + at.phaseY));
    };
    WireEndsDC ends;
    for (const DrawnItem& item : items) {
        if (item.part == DrawnItem::Part::Label)
            continue;
        if (item.part != DrawnItem::Part::Icon) {
            displayItem(item, ends);
            endPhases |= bit(place(device, ends.from)) | bit(place(device, ends.to));
            continue;
        }
        const ElementKind& kind = kindOf(item.element->getID());
        const TPoint at = item.element->getPosition();
        const uint16_t phase = bit(place(device, QPointF(at.x, at.y)));
        for (IconId id : {kind.icon, kind.activeIcon}) {
            if (iconPhases.size() <= id)
                iconPhases.resize(id + 1u);
            iconPhases[id] |= phase;
        }
    }
    for (int phase = 0; phase < kPhases * kPhases; ++phase) {
        const Placed at{QPoint(), phase / kPhases, phase % kPhases};
        for (std::size_t id = 0; id < iconPhases.size(); ++id)
            if (iconPhases[id] & 1u << phase)
                prepareIcon(static_cast<IconId>(id), antialiased, at);
        if (endPhases & 1u << phase)
            for (const Level level : {Level{0}, Level{1}})
                prepareEnd(wirePen(level), antialiased, at);
    }
}

void IconStamps::prepareIcon(IconId id, bool antialiased, const Placed& at) {
    const uint64_t key = iconKey(id, antialiased, at);
    if (!stamps.contains(key))
        stamps.emplace(key, renderIcon(id, antialiased, at));
}

void IconStamps::prepareEnd(const TPen& pen, bool antialiased, const Placed& at) {
    const uint64_t key = endKey(pen, antialiased, at);
    if (!stamps.contains(key))
        stamps.emplace(key, renderEnd(pen, antialiased, at));
    if (!flatPen(pen))
        pens.emplace_back(pen, QPen(QColor(pen.color.red, pen.color.green, pen.color.blue),
                                    pen.width, Qt::SolidLine, Qt::FlatCap));
}

// The drawing with its top-left corner a pixel and the phase in from the stamp's corner.
IconStamps::Stamp IconStamps::renderIcon(IconId id, bool antialiased, const Placed& at) const {
    const QPointF corner(1 + static_cast<double>(at.phaseX) / kPhases,
                         1 + static_cast<double>(at.phaseY) / kPhases);
    const int side = static_cast<int>(std::ceil(kIconSize * deviceScale)) + 3;
    Stamp stamp{blankStamp(QSize(side, side)), QPoint(1, 1)};
    QPainter painter(&stamp.image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.translate(corner);
    painter.scale(deviceScale, deviceScale);
    drawIconVector(painter, QPointF(0, 0), id);
    return stamp;
}

// A disc of the pen's width about a point the phase off the stamp's anchor pixel.
IconStamps::Stamp IconStamps::renderEnd(const TPen& pen, bool antialiased, const Placed& at) const {
    const double radius = pen.width * deviceScale / 2;
    const int margin = static_cast<int>(std::ceil(radius)) + 1;
    Stamp stamp{blankStamp(QSize(2 * margin + 2, 2 * margin + 2)), QPoint(margin, margin)};
    QPainter painter(&stamp.image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(pen.color.red, pen.color.green, pen.color.blue));
    painter.drawEllipse(QPointF(margin + static_cast<double>(at.phaseX) / kPhases,
                                margin + static_cast<double>(at.phaseY) / kPhases),
                        radius, radius);
    return stamp;
}

const IconStamps::Stamp* IconStamps::find(uint64_t key, const QPainter& painter) const {
    const QTransform device = painter.deviceTransform();
    constexpr double kSameScale = 1e-9;
    if (std::abs(device.m11() - deviceScale) > kSameScale ||
        std::abs(device.m22() - deviceScale) > kSameScale)
        return nullptr;
    const auto found = stamps.find(key);
    return found == stamps.end() ? nullptr : &found->second;
}

const QPen* IconStamps::flatPen(const TPen& pen) const {
    for (const auto& [wire, flat] : pens)
        if (wire == pen)
            return &flat;
    return nullptr;
}

bool IconStamps::drawIcon(QPainter& painter, QPointF at, IconId id, bool antialiased,
                          std::optional<QRgb> colour) const {
    const Placed placed = place(painter.deviceTransform(), at);
    const Stamp* stamp = find(iconKey(id, antialiased, placed), painter);
    if (!stamp)
        return false;
    blit(painter, placed, *stamp, colour);
    return true;
}

bool IconStamps::drawWire(QPainter& painter, const QLineF& line, const TPen& pen, bool antialiased,
                          std::optional<QRgb> colour) const {
    const QTransform device = painter.deviceTransform();
    const Placed from = place(device, line.p1());
    const Placed to = place(device, line.p2());
    const Stamp* fromEnd = find(endKey(pen, antialiased, from), painter);
    const Stamp* toEnd = find(endKey(pen, antialiased, to), painter);
    const QPen* flat = flatPen(pen);
    if (!fromEnd || !toEnd || !flat)
        return false;
    drawBody(painter, line, *flat, antialiased, colour);
    blit(painter, from, *fromEnd, colour);
    blit(painter, to, *toEnd, colour);
    return true;
}

void IconStamps::drawBody(QPainter& painter, const QLineF& line, const QPen& flat, bool antialiased,
                          std::optional<QRgb> colour) const {
    if (!antialiased && blendsDirectly(painter)) {
        fillBody(*static_cast<QImage*>(painter.device()), painter.deviceTransform(), line,
                 flat.widthF() * deviceScale / 2,
                 (colour ? *colour : flat.color().rgb()) | 0xff000000u);
        return;
    }
    if (colour) {
        QPen marked = flat;
        marked.setColor(QColor::fromRgb(*colour));
        painter.setPen(marked);
    } else {
        painter.setPen(flat);
    }
    painter.drawLine(line);
}

// Straight into the picture's pixels where the painter allows it (every picture of a window
// does), else through the painter at one device pixel per stamp pixel.
void IconStamps::blit(QPainter& painter, const Placed& at, const Stamp& stamp,
                      std::optional<QRgb> colour) {
    const QPoint corner = at.pixel - stamp.anchor;
    if (!blendsDirectly(painter)) {
        QImage shown = stamp.image;
        if (colour) {
            QPainter recolour(&shown);
            recolour.setCompositionMode(QPainter::CompositionMode_SourceIn);
            recolour.fillRect(shown.rect(), QColor::fromRgb(*colour));
        }
        const double ratio = painter.device()->devicePixelRatio();
        painter.save();
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter.drawImage(corner, shown);
        painter.restore();
        return;
    }
    auto& image = *static_cast<QImage*>(painter.device());
    const QRect target = QRect(corner, stamp.image.size()).intersected(image.rect());
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(y - corner.y()));
        auto* to = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = target.left(); x <= target.right(); ++x) {
            const QRgb pixel = from[x - corner.x()];
            if (qAlpha(pixel) == 0)
                continue;
            to[x] = colour ? (*colour | 0xff000000u) : over(pixel, to[x]);
        }
    }
}
