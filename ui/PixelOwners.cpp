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
                        const LabelStyle& labels) {
    QImage ownerImage = blankMap(picture);
    drawn.paint(
        ownerImage,
        [&](QPainter& painter, const std::vector<uint32_t>& items) {
            OwnerDC dc(painter, labels, style);
            for (uint32_t item : items) {
                dc.setOwner(item + 1);
                drawShape(drawn.shapes()[item], dc);
            }
        },
        false);
    index(drawn, ownerImage);
}

void PixelOwners::index(const PictureBands& drawn, const QImage& ownerImage) {
    mappedCircuit = drawn.circuit();
    mappedChanges = drawn.changes();
    mappedView = drawn.view();
    mappedSize = ownerImage.size();
    owned.clear();
    for (std::size_t i = 0; i < drawn.items().size(); ++i)
        owned.push_back({drawn.items()[i], drawn.states()[i], QRect(), 0, 0});
    indexPixels(ownerImage, owned.size());
}

// A counting sort of the pixels by owner; the pixels of no item (owner 0) are left out.
void PixelOwners::indexPixels(const QImage& ownerImage, std::size_t itemCount) {
    const int width = ownerImage.width();
    const int height = ownerImage.height();
    std::vector<uint32_t> counts(itemCount + 1, 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(ownerImage.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint32_t owner = ownerOf(row[x], itemCount);
            if (owner == 0)
                continue;
            ++counts[owner];
            Item& item = owned[owner - 1];
            item.box = counts[owner] == 1
                           ? QRect(x, y, 1, 1)
                           : QRect(QPoint(std::min(item.box.left(), x), item.box.top()),
                                   QPoint(std::max(item.box.right(), x), y));
        }
    }
    uint32_t start = 0;
    for (std::size_t i = 0; i < itemCount; ++i) {
        owned[i].first = owned[i].end = start;
        start += counts[i + 1];
    }
    pixelIndex.assign(start, 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(ownerImage.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (const uint32_t owner = ownerOf(row[x], itemCount))
                pixelIndex[owned[owner - 1].end++] = static_cast<uint32_t>(y * width + x);
        }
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
