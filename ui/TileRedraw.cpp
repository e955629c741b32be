/*
 * Repaints only those square tiles of a circuit picture that hold an item whose state has changed.
 * build runs each item in view through displayItem with a device that measures instead of
 * painting, and so records which tiles an item touches and which items touch a tile. redrawChanged
 * compares the items' current states with the stored ones, draws the affected tiles on a scratch
 * picture and copies them back. The map holds for one circuit, change count, view and size; when
 * fits returns false, build has to run before the next redrawChanged.
 */
#include "TileRedraw.h"

#include "LabelStyle.h"
#include "ScratchImage.h"
#include "model/Circuit.h"
#include "platform/TDC.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Reports the places an item draws on, in logical picture pixels: its icon's box and each
// label's box and each line widened by its pen, plus a pixel of antialiased edge.
class FootprintDC final : public TDC {
public:
    using Visit = std::function<void(const QRectF& reach, const QLineF& line)>;
    // The view and the style are kept by reference and must outlive this object.
    FootprintDC(const ViewTransform& v, const LabelStyle& style, Visit visitArea)
        : view(v), labels(style), visit(std::move(visitArea)) {}

    bool IsValid() const override { return true; }
    void DrawIcon(int x, int y, const TIcon&) override {
        const QRectF box = view.painterTransform().mapRect(QRectF(x, y, kIconSize, kIconSize));
        // The null line marks reach as a place of its own, not as a margin to be moved along a
        // line.
        visit(box.adjusted(-1, -1, 1, 1), QLineF());
    }
    void MoveTo(TPoint p) override { current = p; }
    void LineTo(TPoint p) override {
        const QTransform t = view.painterTransform();
        const QLineF line(t.map(QPointF(current.x, current.y)), t.map(QPointF(p.x, p.y)));
        // Half the pen's width in picture pixels, plus 2 to spare: a pen of 1 at zoom 2 gives 3.
        // The square below is centred on the origin, so that build can shift it to points of the
        // line.
        const double reach = penWidth * view.zoom() / 2 + 2;
        visit(QRectF(-reach, -reach, 2 * reach, 2 * reach), line);
        current = p;
    }
    void SelectObject(const TPen& pen) override { penWidth = pen.width; }
    void RestorePen() override {}
    void SetROP2(RasterOp) override {}
    void DrawLabel(const TRect& box, std::string_view) override {
        visit(view.painterTransform().mapRect(QRectF(toQRect(box))).adjusted(-1, -1, 1, 1),
              QLineF());
    }
    TSize TextExtent(std::string_view text) const override { return labels.TextExtent(text); }

private:
    const ViewTransform& view;
    const LabelStyle& labels;
    Visit visit;
    TPoint current;
    int penWidth = 1;
};

} // namespace

void TileRedraw::build(const Circuit& circuit, const ViewTransform& view, QSize size,
                       const LabelStyle& labels) {
    mappedCircuit = &circuit;
    mappedChanges = circuit.changes();
    mappedView = view;
    mappedSize = size;
    // Rounded up, so that a partly filled last tile counts: a width of kTile + 1 gives two
    // columns.
    columns = (size.width() + kTile - 1) / kTile;
    rows = (size.height() + kTile - 1) / kTile;
    items.clear();
    itemsOfTile.assign(static_cast<std::size_t>(columns) * rows, {});
    tilesOfItem.clear();
    dirty.assign(itemsOfTile.size(), 0);
    redrawn.clear();
    dirtyTiles.reserve(itemsOfTile.size());

    // A line is followed in steps of a quarter tile, each step widened by an eighth of a tile
    // and the pen, so that every pixel within the pen's reach of the line is covered.
    constexpr double kStep = kTile / 4.0;
    FootprintDC footprint(view, labels, [this](const QRectF& reach, const QLineF& line) {
        // The item being measured is the last one, because displayItem runs right after it was
        // added.
        const auto item = static_cast<uint32_t>(items.size() - 1);
        if (line.isNull()) {
            addToTiles(item, reach);
            return;
        }
        // A line one tile long gives four steps and so five placements, both ends included.
        const int steps = std::max(1, static_cast<int>(std::ceil(line.length() / kStep)));
        const QRectF around = reach.adjusted(-kStep / 2, -kStep / 2, kStep / 2, kStep / 2);
        for (int i = 0; i <= steps; ++i)
            addToTiles(item, around.translated(line.pointAt(static_cast<double>(i) / steps)));
    });
    forEachItemIn(circuit, view.circuitArea(QRect(QPoint(), size)), labels,
                  [this, &footprint](const DrawnItem& item) {
                      // The item needs its entry in all three lists before displayItem runs, since
                      // the footprint's visits look it up by index.
                      items.push_back({item, shownState(item)});
                      redrawn.push_back(0);
                      tilesOfItem.emplace_back();
                      displayItem(item, footprint);
                  });
}

void TileRedraw::addToTiles(uint32_t item, const QRectF& reach) {
    const QRectF inside = reach.intersected(QRectF(0, 0, columns * kTile, rows * kTile));
    if (inside.isEmpty())
        return;
    const int left = static_cast<int>(inside.left()) / kTile;
    // The right edge may lie exactly on the grid's end: with three columns, 3 * kTile divides to 3
    // and is held at 2. The bottom edge is treated alike.
    const int right = std::min(columns - 1, static_cast<int>(inside.right()) / kTile);
    const int top = static_cast<int>(inside.top()) / kTile;
    const int bottom = std::min(rows - 1, static_cast<int>(inside.bottom()) / kTile);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) {
            const auto tile = static_cast<uint32_t>(row * columns + column);
            std::vector<uint32_t>& there = itemsOfTile[tile];
            // One item's visits come in a row, so an earlier entry for it can only be the last one
            // here. This keeps both lists free of duplicates, although neighbouring steps of a
            // line overlap.
            if (!there.empty() && there.back() == item)
                continue;
            there.push_back(item);
            tilesOfItem[item].push_back(tile);
        }
}

bool TileRedraw::fits(const Circuit& circuit, const ViewTransform& view, QSize size) const {
    return mappedCircuit == &circuit && mappedChanges == circuit.changes() && mappedView == view &&
           mappedSize == size;
}

void TileRedraw::refreshStates() {
    // Makes the present states the ones redrawChanged compares with. The picture must already show
    // them, or the change would go unnoticed.
    for (Item& item : items)
        item.state = shownState(item.drawn);
}

QRect TileRedraw::tileRect(uint32_t tile) const {
    // Tiles are numbered row by row: with 5 columns, tile 7 is column 2 of row 1.
    return QRect(static_cast<int>(tile % columns) * kTile, static_cast<int>(tile / columns) * kTile,
                 kTile, kTile);
}

// The tiles are erased on a scratch picture, every item of any of them is drawn there in
// circuit order, and then the tiles are copied. What the painter draws is drawn whole (a clip
// would change the antialiased edges along it); wires and stamps, which are written pixel by
// pixel, only over the item's own tiles that are redrawn.
QRect TileRedraw::redrawChanged(QImage& picture, DrawingStyle style, const LabelStyle& labels) {
    dirtyTiles.clear();
    for (uint32_t i = 0; i < items.size(); ++i) {
        if (shownState(items[i].drawn) == items[i].state)
            continue;
        for (uint32_t tile : tilesOfItem[i]) {
            // The flag keeps a tile shared by several changed items from being listed twice.
            if (!dirty[tile]) {
                dirty[tile] = 1;
                dirtyTiles.push_back(tile);
            }
        }
    }
    if (dirtyTiles.empty())
        return {};
    keepLike(scratch, picture);
    QPainter painter(&scratch);
    QRect area;
    for (uint32_t tile : dirtyTiles) {
        painter.fillRect(tileRect(tile), labels.background());
        // Unchanged items on the tile are drawn again too, because the fill has erased their part
        // of it.
        for (uint32_t item : itemsOfTile[tile])
            redrawn[item] = 1;
        area |= tileRect(tile);
    }
    // Set only after the fills, since tileRect is in picture pixels and not in circuit
    // coordinates.
    painter.setTransform(mappedView.painterTransform());
    QtPainterDC dc(painter, labels, style);
    for (uint32_t i = 0; i < items.size(); ++i) {
        if (redrawn[i]) {
            // This reads the dirty flags, so they are cleared only in the copying loop below.
            dc.limitRasterTo(redrawnPixelsOf(i, picture));
            displayItem(items[i].drawn, dc);
            redrawn[i] = 0;
        }
    }
    painter.end();
    for (uint32_t tile : dirtyTiles) {
        copyTile(tile, picture);
        dirty[tile] = 0;
    }
    refreshStates();
    return area;
}

// The result is the bounding rectangle of the item's dirty tiles and may take in clean tiles
// between them; those are not copied to the picture.
QRect TileRedraw::redrawnPixelsOf(uint32_t item, const QImage& picture) const {
    QRect pixels;
    for (uint32_t tile : tilesOfItem[item]) {
        if (dirty[tile])
            pixels |= tilePixels(tile, picture);
    }
    return pixels;
}

QRect TileRedraw::tilePixels(uint32_t tile, const QImage& picture) const {
    const double ratio = picture.devicePixelRatio();
    const QRect rect = tileRect(tile);
    // Converts to device pixels, with the corner rounded down and the size up so that neighbours
    // leave no gap: a tile at 100.5, 100.5 wide, covers 100 to 200, and the next starts at 201.
    // The intersection cuts off what reaches past the picture's edge.
    return QRect(
               QPoint(static_cast<int>(rect.left() * ratio), static_cast<int>(rect.top() * ratio)),
               QSize(static_cast<int>(std::ceil(rect.width() * ratio)),
                     static_cast<int>(std::ceil(rect.height() * ratio))))
        .intersected(picture.rect());
}

void TileRedraw::copyTile(uint32_t tile, QImage& picture) const {
    const QRect pixels = tilePixels(tile, picture);
    // Copying raw rows requires that both pictures have the same size in pixels and the same
    // format of 32 bits a pixel.
    const auto bytes = static_cast<std::size_t>(pixels.width()) * sizeof(QRgb);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        std::memcpy(picture.scanLine(y) + pixels.left() * sizeof(QRgb),
                    scratch.constScanLine(y) + pixels.left() * sizeof(QRgb), bytes);
}
