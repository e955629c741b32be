/*
 * Records which drawn item owns each pixel of a picture, by drawing the items again with each
 * item's number as its colour. build maps a whole picture: `owned` lists the items that have
 * pixels, and each holds a range, first up to but not including end, of pixelIndex, where a pixel
 * is the number y * width + x. follow brings such a map up to date by drawing only the changed
 * rects and keeping the other pixels. fits tells whether the map belongs to a given circuit,
 * change count, view and size.
 */
#include "PixelOwners.h"

#include "OwnerDC.h"
#include "model/Circuit.h"

#include <QPainter>
#include <algorithm>

namespace {

// Only the items' colours are ever drawn; anything else would be no item's.
uint32_t ownerOf(QRgb pixel, std::size_t itemCount) {
    // The top byte is alpha and not part of the number. Owner 0 is no item and owner n is item n -
    // 1, so itemCount itself is still a valid owner.
    const uint32_t owner = pixel & 0x00ffffffu;
    return owner <= itemCount ? owner : 0;
}

} // namespace

QImage PixelOwners::blankMap(const QImage& picture) {
    QImage ownerImage(picture.size(), QImage::Format_RGB32);
    ownerImage.setDevicePixelRatio(picture.devicePixelRatio());
    ownerImage.fill(OwnerDC::colourOf(0));
    return ownerImage;
}

void PixelOwners::build(const PictureBands& drawn, const QImage& picture, DrawingStyle style,
                        const LabelStyle& labels, bool background, const std::atomic<bool>* stop) {
    QImage ownerImage = blankMap(picture);
    drawn.paint(
        ownerImage,
        [&](QPainter& painter, const std::vector<uint32_t>& items) {
            OwnerDC dc(painter, labels, style);
            for (uint32_t item : items) {
                // Checked before each item, so a stop takes effect between two shapes; with a null
                // `stop` the drawing runs to its end.
                if (stop && *stop)
                    return;
                dc.setOwner(item + 1);
                drawShape(drawn.shapes()[item], dc);
            }
        },
        false, background);
    // A half-drawn map must not be indexed. With no circuit noted, fits returns false until a
    // later build completes, although the old ranges are still there.
    if (stop && *stop) {
        mappedCircuit = nullptr;
        return;
    }
    index(drawn, ownerImage);
}

void PixelOwners::index(const PictureBands& drawn, const QImage& ownerImage) {
    mappedCircuit = drawn.circuit();
    mappedChanges = drawn.changes();
    mappedView = drawn.view();
    mappedSize = ownerImage.size();
    mappedRatio = ownerImage.devicePixelRatio();
    owned.clear();
    owned.reserve(drawn.items().size());
    // Items without pixels get an entry too for now, because indexPixels finds an item by its
    // owner number.
    for (std::size_t i = 0; i < drawn.items().size(); ++i)
        owned.push_back({drawn.items()[i], drawn.states()[i], QRect(), 0, 0});
    indexPixels(ownerImage, owned.size());
}

// A counting sort of the pixels by owner with no branch per pixel, since neighbouring pixels
// of a crowded picture have owners as good as random: the pixels of no item (owner 0) all go
// to one slot past the end, which is dropped. An item's pixels come in row order, so its
// first and last pixel give its top and bottom rows.
void PixelOwners::indexPixels(const QImage& ownerImage, std::size_t itemCount) {
    const int width = ownerImage.width();
    const int height = ownerImage.height();
    std::vector<uint32_t> counts(itemCount + 1, 0);
    // Both start beyond the edges, so that an owner's first pixel replaces them.
    std::vector<int> lefts(itemCount + 1, width);
    std::vector<int> rights(itemCount + 1, -1);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(ownerImage.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint32_t owner = ownerOf(row[x], itemCount);
            ++counts[owner];
            lefts[owner] = std::min(lefts[owner], x);
            rights[owner] = std::max(rights[owner], x);
        }
    }
    std::vector<uint32_t> next(itemCount + 1);
    uint32_t start = 0;
    // Each range starts where the one before it ends. For a single row with the owners 2, 0, 1, 2
    // the counts are 1, 1, 2: item 0 starts at 0, item 1 at 1, and owner 0 writes to slot 3. The
    // sorted index is then 2, 0, 3.
    for (std::size_t i = 0; i < itemCount; ++i) {
        owned[i].first = next[i + 1] = start;
        start += counts[i + 1];
    }
    next[0] = start;
    pixelIndex.resize(start + 1);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(ownerImage.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint32_t owner = ownerOf(row[x], itemCount);
            pixelIndex[next[owner]] = static_cast<uint32_t>(y * width + x);
            next[owner] += owner != 0;
        }
    }
    pixelIndex.resize(start);
    for (std::size_t i = 0; i < itemCount; ++i) {
        Item& item = owned[i];
        // The write position has moved past the item's last pixel by now.
        item.end = next[i + 1];
        if (item.first != item.end)
            item.box =
                QRect(QPoint(lefts[i + 1], static_cast<int>(pixelIndex[item.first]) / width),
                      QPoint(rights[i + 1], static_cast<int>(pixelIndex[item.end - 1]) / width));
    }
    // Items can go only here, since the loops above pair owned[i] with owner i + 1.
    std::erase_if(owned, [](const Item& item) { return item.first == item.end; });
}

// Both lists are in circuit order.
std::vector<int> PixelOwners::renumbered(const PictureBands& drawn) const {
    // Walks both lists side by side and gives each owned item its index in the new list, or -1 if
    // it is not there. With A, B, C owned and A, C, D drawn now the result is 0, -1, 1. The
    // position in the new list never goes back, so lists out of order would lose matches.
    const Circuit& circuit = *drawn.circuit();
    const auto before = [&circuit](const DrawnItem& a, const DrawnItem& b) {
        const std::size_t first = circuit.numberOf(a.element);
        const std::size_t second = circuit.numberOf(b.element);
        return first != second ? first < second : a.part < b.part;
    };
    const std::vector<DrawnItem>& now = drawn.items();
    std::vector<int> numbers(owned.size(), -1);
    std::size_t n = 0;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        while (n < now.size() && before(now[n], owned[i].drawn))
            ++n;
        if (n < now.size() && now[n].element == owned[i].drawn.element &&
            now[n].part == owned[i].drawn.part)
            numbers[i] = static_cast<int>(n);
    }
    return numbers;
}

QImage PixelOwners::ownersIn(const PictureBands& drawn, DrawingStyle style,
                             const LabelStyle& labels, const QRect& rect,
                             const std::vector<uint32_t>& items) const {
    // The patch covers the rect alone: its pixel (0, 0) is the rect's top left corner, an offset
    // that forEachMapped adds back. Owners still count from the full list of items, not from
    // `reaching`, so they mean the same in every patch.
    QImage patch(rect.size(), QImage::Format_RGB32);
    patch.fill(OwnerDC::colourOf(0));
    const double ratio = mappedRatio;
    drawn.paintRect(patch.bits(), patch.bytesPerLine(), patch.format(), ratio, rect, items,
                    [&](QPainter& painter, const std::vector<uint32_t>& reaching) {
                        OwnerDC dc(painter, labels, style);
                        for (uint32_t item : reaching) {
                            dc.setOwner(item + 1);
                            drawShape(drawn.shapes()[item], dc);
                        }
                    });
    return patch;
}

void PixelOwners::markRedrawn(const std::vector<QRect>& rects, uint8_t mark) {
    const int width = mappedSize.width();
    // One byte per pixel, 1 inside the rects while follow works and 0 otherwise. Clearing just the
    // rects afterwards saves a pass over the whole picture, but needs the same rects in both
    // calls. They are not clipped, so they must lie inside the mapped picture.
    redrawn.resize(static_cast<std::size_t>(width) * mappedSize.height());
    for (const QRect& rect : rects)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::fill_n(redrawn.begin() + y * width + rect.left(), rect.width(), mark);
}

// Only the pixels of an item whose box meets a rect are looked at one by one; the others
// are kept whole.
void PixelOwners::countKept(const std::vector<QRect>& rects, Renumbering& re) const {
    QRect reach;
    for (const QRect& rect : rects)
        reach |= rect;
    re.touched.assign(owned.size(), 0);
    for (std::size_t i = 0; i < owned.size(); ++i) {
        if (re.numbers[i] < 0)
            continue;
        const Item& old = owned[i];
        // The bounds of all rects rule out distant items with one test, before the rects are tried
        // singly.
        re.touched[i] = old.box.intersects(reach) &&
                        std::any_of(rects.begin(), rects.end(),
                                    [&old](const QRect& rect) { return old.box.intersects(rect); });
        uint32_t kept = old.end - old.first;
        // A marked pixel holds 1, so the marks are simply subtracted: of 10 pixels with 4 marked,
        // 6 are kept.
        if (re.touched[i])
            for (uint32_t p = old.first; p < old.end; ++p)
                kept -= redrawn[pixelIndex[p]];
        Item& item = re.next[static_cast<std::size_t>(re.numbers[i])];
        item.state = old.state;
        // The old box is taken whole even when some of the pixels go, so it may be larger than the
        // item's pixels need. When none stay, the box is made from the redrawn pixels alone.
        if (kept > 0)
            item.box = old.box;
        re.counts[static_cast<std::size_t>(re.numbers[i]) + 1] += kept;
    }
}

// Calls `visit(owner, pixel)` for each pixel of the rects an item owns.
template <typename Visit>
void PixelOwners::forEachMapped(const std::vector<QRect>& rects, const std::vector<QImage>& patches,
                                std::size_t itemCount, const Visit& visit) const {
    const int width = mappedSize.width();
    // follow runs this twice, first to count and then to store, so both passes must see the same
    // patches. The rects must not overlap: a shared pixel would be entered twice.
    for (std::size_t r = 0; r < rects.size(); ++r) {
        for (int y = 0; y < rects[r].height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(patches[r].constScanLine(y));
            const auto at = static_cast<uint32_t>((rects[r].top() + y) * width + rects[r].left());
            for (int x = 0; x < rects[r].width(); ++x)
                if (const uint32_t owner = ownerOf(row[x], itemCount))
                    visit(owner, at + static_cast<uint32_t>(x));
        }
    }
}

void PixelOwners::copyKept(const Renumbering& re, std::vector<Item>& next,
                           std::vector<uint32_t>& pixels) const {
    for (std::size_t i = 0; i < owned.size(); ++i) {
        if (re.numbers[i] < 0)
            continue;
        // item.end serves as the write position. follow sets it to the start of the range, and
        // here it moves past the kept pixels, ready for the redrawn ones.
        Item& item = next[static_cast<std::size_t>(re.numbers[i])];
        const Item& old = owned[i];
        if (!re.touched[i]) {
            std::copy(pixelIndex.begin() + old.first, pixelIndex.begin() + old.end,
                      pixels.begin() + item.end);
            item.end += old.end - old.first;
            continue;
        }
        for (uint32_t p = old.first; p < old.end; ++p)
            if (!redrawn[pixelIndex[p]])
                pixels[item.end++] = pixelIndex[p];
    }
}

// A counting sort again, of the pixels kept and those found in the rects.
void PixelOwners::follow(const PictureBands& drawn, DrawingStyle style, const LabelStyle& labels,
                         const std::vector<QRect>& rects,
                         const std::vector<std::vector<uint32_t>>& reaching) {
    // The circuit, view and size must still be those of the last build, as only the change count
    // is noted anew at the end. reaching[r] lists the items to draw in rects[r], so the two lists
    // run in parallel.
    markRedrawn(rects, 1);
    const std::size_t itemCount = drawn.items().size();
    Renumbering re{renumbered(drawn), {}, {}, std::vector<uint32_t>(itemCount + 1, 0)};
    re.next.reserve(itemCount);
    for (std::size_t i = 0; i < itemCount; ++i)
        re.next.push_back({drawn.items()[i], drawn.states()[i], QRect(), 0, 0});
    countKept(rects, re);
    std::vector<QImage> patches;
    for (std::size_t r = 0; r < rects.size(); ++r)
        patches.push_back(ownersIn(drawn, style, labels, rects[r], reaching[r]));
    const int width = mappedSize.width();
    forEachMapped(rects, patches, itemCount, [&](uint32_t owner, uint32_t pixel) {
        ++re.counts[owner];
        re.next[owner - 1].box |=
            QRect(static_cast<int>(pixel) % width, static_cast<int>(pixel) / width, 1, 1);
    });
    // The counts are final here: an item that kept 6 pixels and gained 3 in the patches gets a
    // range of 9.
    uint32_t start = 0;
    for (std::size_t i = 0; i < itemCount; ++i) {
        re.next[i].first = re.next[i].end = start;
        start += re.counts[i + 1];
    }
    // The buffer left over from the previous update is used again to save an allocation. The index
    // cannot be rewritten in place, because ranges shift while copyKept still reads the old ones.
    std::vector<uint32_t> pixels = std::move(sparePixels);
    pixels.resize(start);
    copyKept(re, re.next, pixels);
    forEachMapped(rects, patches, itemCount, [&](uint32_t owner, uint32_t pixel) {
        // Redrawn pixels go behind the kept ones, so after an update a range need not be in row
        // order as it is after indexPixels.
        pixels[re.next[owner - 1].end++] = pixel;
    });
    // Not before copyKept, which reads the marks to leave out redrawn pixels.
    markRedrawn(rects, 0);
    std::erase_if(re.next, [](const Item& item) { return item.first == item.end; });
    owned = std::move(re.next);
    sparePixels = std::move(pixelIndex);
    pixelIndex = std::move(pixels);
    mappedChanges = drawn.changes();
}

bool PixelOwners::fits(const Circuit& circuit, const ViewTransform& view, QSize size) const {
    return fits(circuit, circuit.changes(), view, size);
}

bool PixelOwners::fits(const Circuit& circuit, uint64_t changes, const ViewTransform& view,
                       QSize size) const {
    // The circuit is compared by address; a change inside it shows only through the change count.
    return mappedCircuit == &circuit && mappedChanges == changes && mappedView == view &&
           mappedSize == size;
}

void PixelOwners::refreshStates() {
    // Only the states are read anew; the ranges, boxes and change count stay as they are.
    for (Item& item : owned)
        item.state = shownState(item.drawn);
}
