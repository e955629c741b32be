#include "CircuitPicture.h"

#include "BackgroundThreads.h"
#include "Pictures.h"
#include "QtPainterDC.h"
#include "ScratchImage.h"
#include "draw/WirePens.h"
#include "model/Circuit.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <utility>

CircuitPicture::CircuitPicture(std::function<void(bool)> drawn)
    : shownDrawn(std::move(drawn)),
      backgroundDrawing([this](BackgroundPicture::Drawn& finished) { takeDrawn(finished); },
                        [this](PixelOwners& mapped) { takeOwners(mapped); }) {}

bool CircuitPicture::Layout::fits(const Circuit& c, const ViewTransform& v, QSize s) const {
    return circuit == &c && changes == c.changes() && view == v && size == s;
}

// Another label style lays the labels out anew, so the maps of the pixels go with it.
void CircuitPicture::resize(QSize size, QColor background, const QFont& labelFont,
                            double devicePixelRatio) {
    backgroundDrawing.forget();
    background_threads::release(std::exchange(kept, {}));
    settleMove();
    logicalSize = size.expandedTo(QSize(1, 1));
    const QImage before = picture;
    picture = QImage((QSizeF(logicalSize) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(devicePixelRatio);
    backgroundColour = background;
    picture.fill(background);
    if (before.devicePixelRatio() == devicePixelRatio)
        QPainter(&picture).drawImage(QPoint(), before);
    scratch = QImage();
    LabelStyle style(labelFont, background);
    if (!labels || !(*labels == style)) {
        labels.emplace(std::move(style));
        owners = PixelOwners();
        tiles = TileRedraw();
        index.clear();
        styledFor = Layout();
        countedFor = Layout();
    }
    lastFullDrawing = Layout();
}

// A kept picture keeps the stamps it was drawn with, so those shown are never changed while
// another holds them.
void CircuitPicture::useStamps(std::shared_ptr<IconStamps> drawnWith) {
    if (!drawnWith)
        return;
    stamps = std::move(drawnWith);
    if (chosen.stamps)
        chosen.stamps = stamps.get();
}

std::size_t CircuitPicture::itemsInView(const Circuit& circuit, const ViewTransform& view) {
    if (!countedFor.fits(circuit, view, picture.size())) {
        countedFor = {&circuit, circuit.changes(), view, picture.size()};
        counted = indexFor(circuit).countIn(view.circuitArea(QRect(QPoint(), logicalSize)),
                                            kItemsDrawnAtOnce + 1);
    }
    return counted;
}

void CircuitPicture::chooseStyle(const Circuit& circuit, const ViewTransform& view) {
    if (styledFor.fits(circuit, view, picture.size()))
        return;
    styledFor = {&circuit, circuit.changes(), view, picture.size()};
    chosen = {.vectors = view.zoom() > 1 || picture.devicePixelRatio() > 1};
    if (!chosen.vectors)
        return;
    chosen.stamps = stamps.get();
    chosen.antialiased = itemsInView(circuit, view) <= kMaxAntialiasedItems;
}

ItemIndex& CircuitPicture::indexFor(const Circuit& circuit) {
    if (!index.fits(circuit))
        index.build(circuit, *labels);
    return index;
}

QRect CircuitPicture::toLogical(const QRect& pixels) const {
    const double ratio = picture.devicePixelRatio();
    return QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio).toAlignedRect();
}

void CircuitPicture::repaint(const Circuit& circuit, const ViewTransform& view) {
    backgroundDrawing.forget();
    picture.fill(backgroundColour);
    drawVisible(circuit, view);
}

// The items are found on the drawing's thread too: a crowded view reaches tens of thousands.
void CircuitPicture::show(const Circuit& circuit, const ViewTransform& view) {
    // Taken before the picture shown is kept, which may push it out.
    std::optional<Kept> back = takeKept(circuit, view);
    keepShownPicture(circuit);
    if (back &&
        fewChanged(back->owners, kItemsDrawnAtOnce / (back->style.vectors ? kVectorItemCost : 1))) {
        showKept(*back, view);
        return;
    }
    if (back)
        background_threads::release(std::move(*back));
    chooseStyle(circuit, view);
    if (drawsWithinAFrame(itemsInView(circuit, view))) {
        backgroundDrawing.forget();
        picture.fill(backgroundColour);
        drawCollected(collect(circuit, view));
        return;
    }
    moveShownTo(view);
    ordered = {&circuit, circuit.changes(), view, picture.size()};
    orderedItems = freeList();
    // Pictures are made on this thread, as a QPixmap must be, before the bands read them.
    iconImage(IconId{});
    backgroundDrawing.draw(
        {.items = orderedItems,
         .snapshot = index.snapshot(),
         .circuit = &circuit,
         .changes = circuit.changes(),
         .view = view,
         .logicalSize = logicalSize,
         .pixels = picture.size(),
         .ratio = picture.devicePixelRatio(),
         .background = backgroundColour,
         .style = chosen,
         .stamps = chosen.stamps ? std::make_shared<IconStamps>(*stamps) : nullptr,
         .labelFont = labels->font()});
}

// Only a crowded picture drawn over by the pixels items own (an antialiased one is cheap to
// draw), with the stamps it was drawn with, and without marks, which may change while it is
// kept.
void CircuitPicture::keepShownPicture(const Circuit& circuit) {
    const QSize size = picture.size();
    if (backgroundDrawing.busy() || backgroundDrawing.mapping() || drawnOnByOthers ||
        chosen.antialiased || !marks.empty() || !visible ||
        !lastFullDrawing.fits(circuit, shownView, size) || !owners.fits(circuit, shownView, size) ||
        drawsWithinAFrame(visible->items().size()))
        return;
    if (kept.size() == kKeptPictures) {
        background_threads::release(std::move(kept.front()));
        kept.erase(kept.begin());
    }
    kept.push_back(
        {picture, std::move(visible), std::move(owners), lastFullDrawing, chosen, stamps});
    owners = PixelOwners();
    lastFullDrawing = Layout();
}

std::optional<CircuitPicture::Kept> CircuitPicture::takeKept(const Circuit& circuit,
                                                             const ViewTransform& view) {
    const auto stale = std::stable_partition(kept.begin(), kept.end(), [&circuit](const Kept& k) {
        return k.layout.changes == circuit.changes();
    });
    std::for_each(stale, kept.end(), [](Kept& k) { background_threads::release(std::move(k)); });
    kept.erase(stale, kept.end());
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
        return k.layout.fits(circuit, view, picture.size());
    });
    if (found == kept.end())
        return std::nullopt;
    Kept back = std::move(*found);
    kept.erase(found);
    return back;
}

// Counted only as far as `most`: a running circuit changes thousands of items in a second.
bool CircuitPicture::fewChanged(PixelOwners& mapped, std::size_t most) {
    std::size_t changedCount = 0;
    for (const PixelOwners::Item& item : mapped.items())
        if (shownState(item.drawn) != item.state && ++changedCount > most)
            return false;
    return true;
}

void CircuitPicture::showKept(Kept& back, const ViewTransform& view) {
    backgroundDrawing.forget();
    background_threads::release(std::exchange(picture, std::move(back.image)));
    pendingMove.reset();
    keepShown(std::move(back.items));
    background_threads::release(std::exchange(owners, std::move(back.owners)));
    lastFullDrawing = back.layout;
    chosen = back.style;
    useStamps(std::move(back.stamps));
    styledFor = back.layout;
    shownView = view;
    drawnOnByOthers = false;
    drawnOver.clear();
    redrawnBeforeMap.clear();
    drawChangedItems(view);
    paintMarks(QRect(QPoint(), logicalSize), view);
}

bool CircuitPicture::drawsWithinAFrame(std::size_t items) const {
    const std::size_t cost = items * (chosen.vectors ? kVectorItemCost : 1);
    return chosen.antialiased || cost <= kItemsDrawnAtOnce;
}

// Only noted: the picture is painted moved until its drawing comes, which saves a pass over
// it on the frame after every move (milliseconds at a device pixel ratio of 2).
void CircuitPicture::moveShownTo(const ViewTransform& view) {
    const QTransform move = shownView.painterTransform().inverted() * view.painterTransform();
    pendingMove = pendingMove ? *pendingMove * move : move;
    shownView = view;
}

void CircuitPicture::paint(QPainter& painter, const QRect& logicalArea) const {
    const double ratio = picture.devicePixelRatio();
    const QRectF deviceArea(QPointF(logicalArea.topLeft()) * ratio,
                            QSizeF(logicalArea.size()) * ratio);
    if (pendingMove)
        paintMoved(painter, deviceArea.toAlignedRect());
    else
        painter.drawImage(QRectF(logicalArea), picture, deviceArea);
}

// Nearest-neighbour, which costs least; the exact picture follows. Only the margins the
// moved picture leaves are erased.
void CircuitPicture::paintMoved(QPainter& painter, const QRect& deviceArea) const {
    const double ratio = picture.devicePixelRatio();
    const QTransform deviceMove = QTransform::fromScale(1 / ratio, 1 / ratio) * *pendingMove *
                                  QTransform::fromScale(ratio, ratio);
    const QRectF moved = deviceMove.mapRect(QRectF(picture.rect()));
    const QRect covered(
        QPoint(static_cast<int>(std::ceil(moved.left())), static_cast<int>(std::ceil(moved.top()))),
        QPoint(static_cast<int>(std::floor(moved.right())) - 1,
               static_cast<int>(std::floor(moved.bottom())) - 1));
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const QRect& margin : QRegion(deviceArea).subtracted(QRegion(covered)))
        painter.fillRect(margin, backgroundColour);
    painter.setWorldTransform(*pendingMove);
    painter.drawImage(QPointF(), picture);
}

// A scratch image a kept picture shares is not copied first.
void CircuitPicture::settleMove() {
    if (!pendingMove)
        return;
    keepLike(scratch, picture);
    QPainter painter(&scratch);
    paintMoved(painter, scratch.rect());
    painter.end();
    std::swap(scratch, picture);
    pendingMove.reset();
}

// The steps taken meanwhile are drawn over it once its map has come.
void CircuitPicture::takeDrawn(BackgroundPicture::Drawn& drawn) {
    background_threads::release(std::exchange(picture, std::move(drawn.image)));
    pendingMove.reset();
    background_threads::release(std::exchange(owners, PixelOwners()));
    drawn.items.reset();
    keepShown(std::move(orderedItems));
    // What a step draws over it must be drawn as it was.
    useStamps(std::move(drawn.stamps));
    drawnOnByOthers = false;
    drawnOver.clear();
    redrawnBeforeMap.clear();
    lastFullDrawing = ordered;
    shownView = visible->view();
    behind = !index.holdsStatesOf(visible->snapshot());
    paintMarks(QRect(QPoint(), logicalSize), shownView);
    if (shownDrawn)
        shownDrawn(true);
}

void CircuitPicture::takeOwners(PixelOwners& mapped) {
    owners = std::move(mapped);
    followRedrawnBeforeMap();
    if (shownDrawn)
        shownDrawn(false);
}

bool CircuitPicture::waitsForOwners(const Circuit& circuit, const ViewTransform& view) {
    if (drawnOnByOthers || !lastFullDrawing.fits(circuit, view, picture.size())) {
        backgroundDrawing.forget();
        return false;
    }
    behind = !indexFor(circuit).holdsStatesOf(visible->snapshot());
    return true;
}

// The pixels' owners are mapped from the items of the last full drawing, when the picture
// still shows it; so a view moved and a step after it cost one drawing and one mapping.
QRect CircuitPicture::drawOver(const Circuit& circuit, const ViewTransform& view) {
    if (backgroundDrawing.busy()) {
        if (ordered.fits(circuit, view, picture.size()))
            return {};
        backgroundDrawing.forget();
    } else if (backgroundDrawing.mapping() && waitsForOwners(circuit, view)) {
        return {};
    }
    settleMove();
    const QRect restored = restoreDrawnOver(circuit, view);
    chooseStyle(circuit, view);
    if (chosen.antialiased) {
        if (drawnOnByOthers || !tiles.fits(circuit, view, logicalSize)) {
            drawVisible(circuit, view);
            return QRect(QPoint(), logicalSize);
        }
        const QRect redrawn = tiles.redrawChanged(picture, chosen, *labels);
        paintMarks(redrawn, view);
        return redrawn;
    }
    if (!drawnOnByOthers && !owners.fits(circuit, view, picture.size()) &&
        lastFullDrawing.fits(circuit, view, picture.size()))
        owners.build(*visible, picture, chosen, *labels);
    if (drawnOnByOthers || !owners.fits(circuit, view, picture.size())) {
        drawVisible(circuit, view);
        return QRect(QPoint(), logicalSize);
    }
    const QRect redrawn = toLogical(drawChangedItems(view));
    paintMarks(redrawn, view);
    return redrawn | restored;
}

QRect CircuitPicture::showMarks(const Circuit& circuit, const ViewTransform& view,
                                EditMarks wanted) {
    const QRect restored = restoreDrawnOver(circuit, view);
    if (wanted == marks && !drawnOnByOthers)
        return restored;
    const std::vector<QRect> areas = marks.differences(wanted);
    marks = std::move(wanted);
    // A drawing under way for this view shows them when it comes.
    if (backgroundDrawing.busy() && ordered.fits(circuit, view, picture.size()))
        return {};
    settleMove();
    if (drawsInPlace(circuit, view) && redrawRows(areas, view)) {
        QRect rows;
        for (const auto& [top, bottom] : rowSpans)
            rows |= QRect(0, top, picture.width(), bottom - top);
        return toLogical(rows) | restored;
    }
    repaint(circuit, view);
    return QRect(QPoint(), logicalSize);
}

// Antialiased, an item's edge mixes with whatever the band's neighbours drew; such a
// view holds few items and is drawn whole.
bool CircuitPicture::drawsInPlace(const Circuit& circuit, const ViewTransform& view) const {
    return visible && !drawnOnByOthers && !backgroundDrawing.busy() &&
           !backgroundDrawing.mapping() && !chosen.antialiased &&
           lastFullDrawing.fits(circuit, view, picture.size());
}

// The device rows the areas reach, merged where they meet, in rowSpans; returns how many.
int CircuitPicture::findRowSpans(const std::vector<QRect>& areas, const ViewTransform& view) {
    const double ratio = picture.devicePixelRatio();
    const QTransform toDevice = view.painterTransform() * QTransform::fromScale(ratio, ratio);
    rowSpans.clear();
    for (const QRect& area : areas) {
        const QRect rows = toDevice.mapRect(QRectF(area)).toAlignedRect() & picture.rect();
        if (!rows.isEmpty())
            rowSpans.emplace_back(rows.top(), rows.bottom() + 1);
    }
    std::sort(rowSpans.begin(), rowSpans.end());
    std::size_t merged = 0;
    for (const auto& span : rowSpans) {
        if (merged > 0 && span.first <= rowSpans[merged - 1].second)
            rowSpans[merged - 1].second = std::max(rowSpans[merged - 1].second, span.second);
        else
            rowSpans[merged++] = span;
    }
    rowSpans.resize(merged);
    int rowCount = 0;
    for (const auto& [top, bottom] : rowSpans)
        rowCount += bottom - top;
    return rowCount;
}

bool CircuitPicture::redrawRows(const std::vector<QRect>& areas, const ViewTransform& view) {
    if (2 * findRowSpans(areas, view) > picture.height())
        return false;
    for (const auto& [top, bottom] : rowSpans) {
        for (int y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            std::fill(row, row + picture.width(), backgroundColour.rgb());
        }
        visible->paintRows(picture, top, bottom,
                           [&](QPainter& painter, const std::vector<uint32_t>& items) {
                               QtPainterDC dc(painter, *labels, chosen);
                               for (const uint32_t item : items)
                                   displayItem(visible->items()[item], dc);
                           });
    }
    // On the whole picture, whole: a dashed line clipped to a band starts its dashes anew.
    for (const auto& [top, bottom] : rowSpans)
        paintMarks(toLogical(QRect(0, top, picture.width(), bottom - top)), view);
    return true;
}

void CircuitPicture::paintMarks(const QRect& logicalArea, const ViewTransform& view) {
    if (marks.empty() || logicalArea.isEmpty())
        return;
    QPainter painter(&picture);
    painter.setTransform(view.painterTransform());
    marks.paint(painter, view.painterTransform().inverted().mapRect(QRectF(logicalArea)));
}

QImage& CircuitPicture::imageToDrawOn() {
    settleMove();
    drawnOnByOthers = true;
    return picture;
}

void CircuitPicture::drawVisible(const Circuit& circuit, const ViewTransform& view) {
    chooseStyle(circuit, view);
    drawCollected(collect(circuit, view));
}

// A list no drawing holds any more is used again.
std::shared_ptr<PictureBands> CircuitPicture::freeList() {
    std::shared_ptr<PictureBands> items = std::move(spareItems);
    if (!items || items.use_count() > 1)
        items = std::make_shared<PictureBands>();
    return items;
}

std::shared_ptr<PictureBands> CircuitPicture::collect(const Circuit& circuit,
                                                      const ViewTransform& view) {
    std::shared_ptr<PictureBands> items = freeList();
    iconImage(IconId{});
    items->collect(&circuit, circuit.changes(), indexFor(circuit).snapshot(), view, logicalSize);
    return items;
}

void CircuitPicture::keepShown(std::shared_ptr<PictureBands> items) {
    background_threads::release(std::exchange(spareItems, std::move(visible)));
    visible = std::move(items);
}

void CircuitPicture::prepareStamps(const PictureBands& items) {
    if (!chosen.stamps)
        return;
    const double ratio = picture.devicePixelRatio();
    if (stamps.use_count() > 1)
        useStamps(std::make_shared<IconStamps>(*stamps));
    stamps->prepare(items.shapes(),
                    items.view().painterTransform() * QTransform::fromScale(ratio, ratio),
                    chosen.antialiased);
}

void CircuitPicture::drawCollected(std::shared_ptr<PictureBands> items) {
    prepareStamps(*items);
    pendingMove.reset();
    items->draw(picture, chosen, *labels);
    keepShown(std::move(items));
    const Circuit& circuit = *visible->circuit();
    const ViewTransform& view = visible->view();
    shownView = view;
    drawnOnByOthers = false;
    drawnOver.clear();
    redrawnBeforeMap.clear();
    lastFullDrawing = {&circuit, circuit.changes(), view, picture.size()};
    paintMarks(QRect(QPoint(), logicalSize), view);
    if (!chosen.antialiased) {
        if (owners.fits(circuit, view, picture.size()))
            owners.refreshStates();
    } else if (tiles.fits(circuit, view, logicalSize)) {
        tiles.refreshStates();
    } else {
        tiles.build(circuit, view, logicalSize, *labels);
    }
}

// A wire drawn without antialiasing is its pen's colour in every pixel it drew, so its own
// pixels are set to that colour: a long wire costs the pixels it owns, not its stroke.
std::optional<QRgb> CircuitPicture::solidColour(const DrawnItem& item) const {
    if (item.part == DrawnItem::Part::Icon || item.part == DrawnItem::Part::Label ||
        chosen.blackAndWhite)
        return std::nullopt;
    const TColor colour = wirePen(static_cast<Level>(shownState(item))).color;
    return qRgb(colour.red, colour.green, colour.blue);
}

// Every other changed item is drawn whole on the scratch image, with the same transform, and
// only the pixels it owns are taken over: the others belong to items drawn after it.
QRect CircuitPicture::drawChangedItems(const ViewTransform& view) {
    changed.clear();
    bool drawsAny = false;
    for (PixelOwners::Item& item : owners.items()) {
        if (shownState(item.drawn) != item.state) {
            changed.push_back(&item);
            drawsAny = drawsAny || !solidColour(item.drawn);
        }
    }
    if (changed.empty())
        return {};
    if (drawsAny)
        drawOnScratch(view);
    const auto* from = reinterpret_cast<const QRgb*>(scratch.constBits());
    auto* to = reinterpret_cast<QRgb*>(picture.bits());
    const std::vector<uint32_t>& pixels = owners.pixels();
    QRect area;
    for (PixelOwners::Item* item : changed) {
        if (const std::optional<QRgb> colour = solidColour(item->drawn)) {
            const QRgb opaque = *colour | 0xff000000u;
            for (uint32_t i = item->first; i < item->end; ++i)
                to[pixels[i]] = opaque;
        } else {
            for (uint32_t i = item->first; i < item->end; ++i)
                to[pixels[i]] = from[pixels[i]];
        }
        item->state = shownState(item->drawn);
        area |= item->box;
    }
    return area;
}

void CircuitPicture::drawOnScratch(const ViewTransform& view) {
    keepLike(scratch, picture);
    QPainter painter(&scratch);
    painter.setTransform(view.painterTransform());
    QtPainterDC dc(painter, *labels, chosen);
    for (const PixelOwners::Item* item : changed) {
        if (!solidColour(item->drawn))
            displayItem(item->drawn, dc);
    }
}
