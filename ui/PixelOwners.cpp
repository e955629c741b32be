#include "PixelOwners.h"

#include "OwnerDC.h"
#include "model/Circuit.h"

#include <QPainter>
#include <algorithm>

namespace {

// Only the items' colours are ever drawn; anything else would be no item's.
uint32_t ownerOf(QRgb pixel, std::size_t itemCount) {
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
                if (stop && *stop)
                    return;
                dc.setOwner(item + 1);
                drawShape(drawn.shapes()[item], dc);
            }
        },
        false, background);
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
    owned.clear();
    owned.reserve(drawn.items().size());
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
        item.end = next[i + 1];
        if (item.first != item.end)
            item.box =
                QRect(QPoint(lefts[i + 1], static_cast<int>(pixelIndex[item.first]) / width),
                      QPoint(rights[i + 1], static_cast<int>(pixelIndex[item.end - 1]) / width));
    }
    std::erase_if(owned, [](const Item& item) { return item.first == item.end; });
}

bool PixelOwners::fits(const Circuit& circuit, const ViewTransform& view, QSize size) const {
    return mappedCircuit == &circuit && mappedChanges == circuit.changes() && mappedView == view &&
           mappedSize == size;
}

void PixelOwners::refreshStates() {
    for (Item& item : owned)
        item.state = shownState(item.drawn);
}
