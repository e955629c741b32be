#pragma once

#include "PixelRaster.h"
#include "draw/Display.h"
#include "platform/TIcon.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;

// The icons of a zoomed view or a denser screen, each rendered once from its vector drawing
// at the picture's device scale and copied into the picture from then on: filling an icon's
// shapes costs many times what copying their pixels does. A stamp is made for each quarter
// of a device pixel an icon can stand off the pixel grid, so that it lands where the drawing
// itself would.
//
// There are at most pictures x 2 (antialiased or not) x 16 stamps, for one device scale;
// another scale forgets them. They are made (prepare) before the picture's bands, on other
// threads, only read them; a drawing without its stamp is left to the caller, which draws
// the vectors.
//
// A copy shares the stamps made so far, which never change once made: copying costs a
// pointer, so every drawing in the background takes its own, and a copy that prepares
// stamps its original lacks makes itself a new table, leaving the original's alone.
class IconStamps {
public:
    static constexpr int kPhases = 4;

    // Makes the stamps the items' shapes need drawn through `device` (circuit to device
    // pixels): both pictures of every shown kind, so that a step, which only changes states,
    // finds all it draws. Reads the shapes alone, so it may run on any thread; a drawing on
    // another thread prepares stamps of its own.
    void prepare(const std::vector<ItemShape>& shapes, const QTransform& device, bool antialiased);

    // Draws the icon with its top-left corner at `at`, in the painter's coordinates, in its
    // colours or, for a map of the pixels, every pixel it covers in `colour`; pixels outside
    // `clip` (device pixels) may be left as they are; with an owner mark, every pixel it
    // covers is marked in the owners' map too. False when it has no stamp at the painter's
    // scale and position, or a mark is asked for where the painter does not draw straight
    // into the pixels.
    bool drawIcon(QPainter& painter, QPointF at, IconId id, bool antialiased,
                  std::optional<QRgb> colour = std::nullopt,
                  std::optional<QRect> clip = std::nullopt,
                  const pixel_raster::OwnerMark* owner = nullptr) const;

private:
    struct Stamp {
        QImage image;
        // The device pixel of the image that lies on the drawing's anchor.
        QPoint anchor;
    };
    // Where a point lands: the device pixel, and its quarter pixels off it along each axis.
    struct Placed {
        QPoint pixel;
        int phaseX;
        int phaseY;
    };
    static Placed place(const QTransform& device, QPointF at);
    // Forgets every stamp unless the device scale (zoom x device pixel ratio) is `scale`.
    void setScale(double scale);
    static uint64_t iconKey(IconId id, bool antialiased, const Placed& at);
    using Table = std::unordered_map<uint64_t, Stamp>;

    // Adds the stamp to `grown`, a copy of the shared table made at the first one missing.
    void prepareIcon(IconId id, bool antialiased, const Placed& at, std::optional<Table>& grown);
    Stamp renderIcon(IconId id, bool antialiased, const Placed& at) const;
    const Stamp* find(uint64_t key, const QPainter& painter) const;
    static void blit(QPainter& painter, const Placed& at, const Stamp& stamp,
                     std::optional<QRgb> colour, std::optional<QRect> clip,
                     const pixel_raster::OwnerMark* owner);

    double deviceScale = 0;
    std::shared_ptr<const Table> stamps = std::make_shared<const Table>();
};
