/*
 * Renders each icon once per quarter-pixel phase at the current device scale, then copies those
 * pixels into pictures. prepare fixes the scale, gathers the phases the shapes need and renders
 * the missing stamps into a copy of the table, which then replaces the shared one. drawIcon works
 * out the phase and key of its own position, looks the stamp up and hands it to blit, or returns
 * false when none fits. Both sides go through place and iconKey, so rounding and key layout have
 * to change there for both at once.
 */
#include "IconStamps.h"

#include "IconDrawings.h"
#include "PremultipliedPixels.h"
#include "WireRaster.h"
#include "model/ElementKinds.h"

#include <QPainter>
#include <cmath>

namespace {

// Rounds towards minus infinity where plain division rounds towards zero: -1 by 4 gives -1, not 0.
// That keeps phases within 0 to 3 left of and above the origin too.
int floorDivision(long long value, int divisor) {
    return static_cast<int>(value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor));
}

QImage blankStamp(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

IconStamps::Placed IconStamps::place(const QTransform& device, QPointF at) {
    const QPointF p = device.map(at);
    // Rounding happens in quarter pixels, before the split: 10.3 becomes 41, pixel 10 and phase 1,
    // while 9.9 becomes 40, pixel 10 and phase 0.
    const long long x = std::llround(p.x() * kPhases);
    const long long y = std::llround(p.y() * kPhases);
    const QPoint pixel(floorDivision(x, kPhases), floorDivision(y, kPhases));
    return {pixel, static_cast<int>(x - 1LL * pixel.x() * kPhases),
            static_cast<int>(y - 1LL * pixel.y() * kPhases)};
}

uint64_t IconStamps::iconKey(IconId id, bool antialiased, const Placed& at) {
    // Phases take bits 0 to 5, antialiasing bit 8 and the id bits 16 up, so no two combinations
    // share a key.
    return (static_cast<uint64_t>(id) << 16) | (antialiased ? 1u << 8 : 0u) |
           static_cast<uint64_t>(at.phaseX << 4 | at.phaseY);
}

void IconStamps::setScale(double scale) {
    if (scale == deviceScale)
        return;
    deviceScale = scale;
    // A new table instead of clearing the old one, which copies of this object may still be
    // reading.
    stamps = std::make_shared<const Table>();
}

// The phases are gathered first, one bit each, so that a view of many items costs a few
// operations per item and one look-up per icon and phase.
void IconStamps::prepare(const std::vector<ItemShape>& shapes, const QTransform& device,
                         bool antialiased) {
    // Only the horizontal scale is taken; find also compares the vertical one, so stamps serve
    // uniform scales alone.
    setScale(device.m11());
    std::vector<uint16_t> iconPhases;
    const auto phasesOf = [&iconPhases](IconId id) -> uint16_t& {
        if (iconPhases.size() <= id)
            iconPhases.resize(id + 1u);
        return iconPhases[id];
    };
    for (const ItemShape& shape : shapes) {
        if (shape.part != DrawnItem::Part::Icon)
            continue;
        const Placed placed = place(device, QPointF(shape.from.x, shape.from.y));
        // Phase (2, 3) sets bit 11, which the loop over phases below splits back into 2 and 3; the
        // sixteen combinations just fill the 16 bits.
        phasesOf(shape.icon) |=
            static_cast<uint16_t>(1u << (placed.phaseX * kPhases + placed.phaseY));
    }
    // Each of a kind's two icons gets the phases of both. A kind that is not shown has no bits and
    // so adds no stamps.
    for (const ElementKind& kind : elementKinds()) {
        const auto both = static_cast<uint16_t>(phasesOf(kind.icon) | phasesOf(kind.activeIcon));
        phasesOf(kind.icon) = phasesOf(kind.activeIcon) = both;
    }
    std::optional<Table> grown;
    for (int phase = 0; phase < kPhases * kPhases; ++phase) {
        const Placed at{QPoint(), phase / kPhases, phase % kPhases};
        for (std::size_t id = 0; id < iconPhases.size(); ++id)
            if (iconPhases[id] & 1u << phase)
                prepareIcon(static_cast<IconId>(id), antialiased, at, grown);
    }
    // When nothing was missing the table stays as it is, without a copy.
    if (grown)
        stamps = std::make_shared<const Table>(std::move(*grown));
}

void IconStamps::prepareIcon(IconId id, bool antialiased, const Placed& at,
                             std::optional<Table>& grown) {
    const uint64_t key = iconKey(id, antialiased, at);
    // Once grown exists it holds all of stamps and the new ones besides, so it alone is asked.
    if (grown ? grown->contains(key) : stamps->contains(key))
        return;
    if (!grown)
        grown.emplace(*stamps);
    grown->emplace(key, renderIcon(id, antialiased, at));
}

// The drawing with its top-left corner a pixel and the phase in from the stamp's corner.
IconStamps::Stamp IconStamps::renderIcon(IconId id, bool antialiased, const Placed& at) const {
    const QPointF corner(1 + static_cast<double>(at.phaseX) / kPhases,
                         1 + static_cast<double>(at.phaseY) / kPhases);
    // One pixel of margin before the drawing, up to 0.75 for the phase, and the rest after it for
    // soft edges: a drawing 48 pixels wide gets a side of 51 and at phase 3 spans 1.75 to 49.75.
    const int side = static_cast<int>(std::ceil(kIconSize * deviceScale)) + 3;
    Stamp stamp{blankStamp(QSize(side, side)), QPoint(1, 1)};
    QPainter painter(&stamp.image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    // Translating before scaling keeps the corner in device pixels; the other way round the scale
    // would multiply it.
    painter.translate(corner);
    painter.scale(deviceScale, deviceScale);
    drawIconVector(painter, QPointF(0, 0), id);
    return stamp;
}

const IconStamps::Stamp* IconStamps::find(uint64_t key, const QPainter& painter) const {
    const QTransform device = painter.deviceTransform();
    constexpr double kSameScale = 1e-9;
    if (std::abs(device.m11() - deviceScale) > kSameScale ||
        std::abs(device.m22() - deviceScale) > kSameScale)
        return nullptr;
    // The pointer leads into the current table and holds only until prepare or setScale replaces
    // that.
    const auto found = stamps->find(key);
    return found == stamps->end() ? nullptr : &found->second;
}

bool IconStamps::drawIcon(QPainter& painter, QPointF at, IconId id, bool antialiased,
                          std::optional<QRgb> colour, std::optional<QRect> clip,
                          const pixel_raster::OwnerMark* owner) const {
    const Placed placed = place(painter.deviceTransform(), at);
    const Stamp* stamp = find(iconKey(id, antialiased, placed), painter);
    // Marks are written only by the direct path of blit, so a painter that cannot take it is
    // refused before anything is drawn.
    if (!stamp || (owner && !wire_raster::drawsOn(painter)))
        return false;
    blit(painter, placed, *stamp, colour, clip, owner);
    return true;
}

// Straight into the picture's pixels where the painter allows it (every picture of a window
// does), else through the painter at one device pixel per stamp pixel.
void IconStamps::blit(QPainter& painter, const Placed& at, const Stamp& stamp,
                      std::optional<QRgb> colour, std::optional<QRect> clip,
                      const pixel_raster::OwnerMark* owner) {
    const QPoint corner = at.pixel - stamp.anchor;
    if (!wire_raster::drawsOn(painter)) {
        QImage shown = stamp.image;
        if (colour) {
            QPainter recolour(&shown);
            // SourceIn keeps the stamp's alpha and replaces its colour. Painting on shown detaches
            // it, so the shared stamp keeps its own pixels.
            recolour.setCompositionMode(QPainter::CompositionMode_SourceIn);
            recolour.fillRect(shown.rect(), QColor::fromRgb(*colour));
        }
        const double ratio = painter.device()->devicePixelRatio();
        painter.save();
        // Undoes the device pixel ratio, so that corner, which is in device pixels, is used
        // unscaled.
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter.drawImage(corner, shown);
        painter.restore();
        return;
    }
    auto& image = *static_cast<QImage*>(painter.device());
    const QRect target = QRect(corner, stamp.image.size())
                             .intersected(clip.value_or(image.rect()))
                             .intersected(image.rect());
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(y - corner.y()));
        auto* to = reinterpret_cast<QRgb*>(bits + y * stride);
        // The owners' stride counts pixels, whereas the picture's counts bytes.
        QRgb* marked = owner ? owner->bits + static_cast<std::size_t>(y) * owner->stride : nullptr;
        for (int x = target.left(); x <= target.right(); ++x) {
            const QRgb pixel = from[x - corner.x()];
            if (qAlpha(pixel) == 0)
                continue;
            to[x] = colour ? (*colour | 0xff000000u) : over(pixel, to[x]);
            if (marked)
                marked[x] = owner->colour;
        }
    }
}
