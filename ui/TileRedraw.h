#pragma once

#include "QtPainterDC.h"
#include "ViewTransform.h"
#include "draw/Display.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class Circuit;
class LabelStyle;

// Drawing over an antialiased picture, where an edge pixel mixes the colours of every item
// that reaches it. The picture is cut into tiles, each knowing the items that reach into it;
// after a step the tiles that a changed item reaches are erased and drawn again with all
// their items in circuit order. So the picture stays exactly what drawing every element over
// it gives, at a cost that follows what changed. The map holds for one circuit layout, view
// and picture size.
class TileRedraw {
public:
    // A tile's side, in the picture's logical pixels: small, since a changed wire redraws
    // every tile along it, erased and copied whole, and every item reaching them.
    static constexpr int kTile = 16;

    // Finds the tiles that each item reaching the picture (of `size` logical pixels) touches.
    // An item's label is part of the item: its box is measured in the label style.
    void build(const Circuit& circuit, const ViewTransform& view, QSize size,
               const LabelStyle& labels);
    bool fits(const Circuit& circuit, const ViewTransform& view, QSize size) const;
    // Records that the picture shows every item in its present state.
    void refreshStates();
    // Draws the tiles of the items whose state changed afresh, on the label style's
    // background; returns their area in logical pixels.
    QRect redrawChanged(QImage& picture, DrawingStyle style, const LabelStyle& labels);

private:
    struct Item {
        DrawnItem drawn;
        int state;
    };
    void addToTiles(uint32_t item, const QRectF& reach);
    QRect tileRect(uint32_t tile) const;
    // The device pixels of a tile, and of the item's tiles being redrawn.
    QRect tilePixels(uint32_t tile, const QImage& picture) const;
    QRect redrawnPixelsOf(uint32_t item, const QImage& picture) const;
    void copyTile(uint32_t tile, QImage& picture) const;

    const Circuit* mappedCircuit = nullptr;
    uint64_t mappedChanges = 0;
    ViewTransform mappedView;
    QSize mappedSize;
    int columns = 0;
    int rows = 0;
    std::vector<Item> items;
    // Each tile's items in drawing order, and each item's tiles.
    std::vector<std::vector<uint32_t>> itemsOfTile;
    std::vector<std::vector<uint32_t>> tilesOfItem;
    // Kept between steps, so that a step allocates nothing.
    std::vector<uint8_t> dirty;
    std::vector<uint32_t> dirtyTiles;
    std::vector<uint8_t> redrawn;
    QImage scratch;
};
