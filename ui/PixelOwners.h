#pragma once

#include "PictureBands.h"
#include "QtPainterDC.h"
#include "ViewTransform.h"
#include "draw/Display.h"

#include <QImage>
#include <QRect>
#include <atomic>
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
    // pixel are dropped. Reads only what the bands hold, so it may run on another thread (in
    // the background: see PictureBands::paint), and ends early, mapping nothing, once `stop`
    // is set.
    void build(const PictureBands& drawn, const QImage& picture, DrawingStyle style,
               const LabelStyle& labels, bool background = false,
               const std::atomic<bool>* stop = nullptr);
    // Indexes a map drawn beside the picture, in the same pass (see PictureBands::draw),
    // from `blankMap`.
    void index(const PictureBands& drawn, const QImage& ownerImage);
    // A map of no owner, of the picture's size.
    static QImage blankMap(const QImage& picture);
    // After an edit that redrew the device rects of the picture alone: the map of the items
    // now `drawn` (in the same view and size), the pixels outside the rects kept with the
    // states they show, those inside found by drawing there the items reaching each rect
    // (`reaching`, as PictureBands::findReaching gives them).
    void follow(const PictureBands& drawn, DrawingStyle style, const LabelStyle& labels,
                const std::vector<QRect>& rects,
                const std::vector<std::vector<uint32_t>>& reaching);
    // Whether the map still describes the circuit's picture in this view and size.
    bool fits(const Circuit& circuit, const ViewTransform& view, QSize size) const;
    // The same at the circuit's change count `changes`.
    bool fits(const Circuit& circuit, uint64_t changes, const ViewTransform& view,
              QSize size) const;
    // Records that the picture shows every item in its present state.
    void refreshStates();

    std::vector<Item>& items() { return owned; }
    // Pixel indices (y * width + x), grouped by item.
    const std::vector<uint32_t>& pixels() const { return pixelIndex; }

private:
    void indexPixels(const QImage& ownerImage, std::size_t itemCount);
    // For each item mapped, its number among the items now drawn, or -1 for none.
    std::vector<int> renumbered(const PictureBands& drawn) const;
    // What follow finds on its way: each item's new number, whether a rect meets its box,
    // the new items and how many pixels each owns (item n at n + 1).
    struct Renumbering {
        std::vector<int> numbers;
        std::vector<uint8_t> touched;
        std::vector<Item> next;
        std::vector<uint32_t> counts;
    };
    void markRedrawn(const std::vector<QRect>& rects, uint8_t mark);
    void countKept(const std::vector<QRect>& rects, Renumbering& re) const;
    void copyKept(const Renumbering& re, std::vector<Item>& next,
                  std::vector<uint32_t>& pixels) const;
    template <typename Visit>
    void forEachMapped(const std::vector<QRect>& rects, const std::vector<QImage>& patches,
                       std::size_t itemCount, const Visit& visit) const;
    // The owners of the rect's pixels, an item's number + 1 (0 for none).
    QImage ownersIn(const PictureBands& drawn, DrawingStyle style, const LabelStyle& labels,
                    const QRect& rect, const std::vector<uint32_t>& items) const;

    const Circuit* mappedCircuit = nullptr;
    uint64_t mappedChanges = 0;
    ViewTransform mappedView;
    QSize mappedSize;
    double mappedRatio = 1;
    std::vector<Item> owned;
    std::vector<uint32_t> pixelIndex;
    // The pixels follow leaves to the rects, 1 inside them; kept between edits.
    std::vector<uint8_t> redrawn;
    // The index before the last, whose memory the next follow fills.
    std::vector<uint32_t> sparePixels;
};
