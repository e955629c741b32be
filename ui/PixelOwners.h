#pragma once

#include "PictureBands.h"
#include "QtPainterDC.h"
#include "ViewTransform.h"
#include "draw/Display.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class Circuit;
class LabelStyle;

// Which item of a circuit's picture drew each pixel last: drawing the circuit over a
// picture leaves every such pixel in that item's colour, and no other pixel changes. So
// drawing the circuit over the picture again needs to redraw only the pixels of items
// whose state changed. The map holds for one circuit layout, view, picture size and label
// style.
class PixelOwners {
public:
    struct Item {
        DrawnItem drawn;
        int state;      // the shownState the picture shows
        QRect box;      // the bounding box of its pixels on the picture
        uint32_t first; // its pixels are pixels()[first, end)
        uint32_t end;
    };

    // Draws every item the picture was drawn with in a colour of its own and indexes the
    // pixels each item kept, each item in the state it was drawn in. Items left with no
    // pixel are dropped. Reads only what the bands hold.
    void build(const PictureBands& drawn, const QImage& picture, DrawingStyle style,
               const LabelStyle& labels);
    // Indexes a map drawn beside the picture, in the same pass (see PictureBands::draw),
    // from `blankMap`.
    void index(const PictureBands& drawn, const QImage& ownerImage);
    // A map of no owner, of the picture's size.
    static QImage blankMap(const QImage& picture);
    // Whether the map still describes the circuit's picture in this view and size.
    bool fits(const Circuit& circuit, const ViewTransform& view, QSize size) const;
    // Records that the picture shows every item in its present state.
    void refreshStates();

    std::vector<Item>& items() { return owned; }
    // Pixel indices (y * width + x), grouped by item.
    const std::vector<uint32_t>& pixels() const { return pixelIndex; }

private:
    void indexPixels(const QImage& ownerImage, std::size_t itemCount);

    const Circuit* mappedCircuit = nullptr;
    uint64_t mappedChanges = 0;
    ViewTransform mappedView;
    QSize mappedSize;
    std::vector<Item> owned;
    std::vector<uint32_t> pixelIndex;
};
