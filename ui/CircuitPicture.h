#pragma once

#include "BackgroundPicture.h"
#include "EditMarks.h"
#include "IconStamps.h"
#include "LabelStyle.h"
#include "PictureBands.h"
#include "PixelOwners.h"
#include "QtPainterDC.h"
#include "RedrawArea.h"
#include "TileRedraw.h"
#include "ViewTransform.h"
#include "draw/ItemIndex.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Circuit;
class QPainter;

// The picture of a circuit window's viewport. Drawing covers only the items that reach
// the viewport, and drawing the circuit over the picture again after a step redraws only
// the pixels of the items whose state changed, so that the picture always is what drawing
// every element in circuit order would give, at a cost that follows what changed.
//
// At 100% on a screen of device pixel ratio 1, and below, the picture shows the icons'
// bitmaps without antialiasing, and the pixels each item owns are redrawn. Zoomed in or on a
// denser screen it holds device pixels and shows the vector drawings: antialiased, with the
// tiles a changed item reaches redrawn, while the view holds few enough items; else
// without, redrawn by the pixels each item owns.
//
// A view moved to show more items than can be drawn within a frame is drawn on a thread of
// its own; until that drawing is shown, the picture is the one before, moved and scaled to
// the new view, and drawing over it waits.
class CircuitPicture {
public:
    // `drawn` is called when a drawing made on another thread is shown (with true) and when
    // the map of its pixels came (with false), after which only what changed meanwhile
    // needs showing.
    explicit CircuitPicture(std::function<void(bool)> drawn = {});
    CircuitPicture(const CircuitPicture&) = delete;
    CircuitPicture& operator=(const CircuitPicture&) = delete;

    // The picture as shown: one moved meanwhile is brought to the view first.
    const QImage& image() {
        settleMove();
        return picture;
    }
    // Paints the part of the viewport the picture shows there, moved if it waits for its
    // drawing.
    void paint(QPainter& painter, const QRect& logicalArea) const;
    // A new picture of the size in logical pixels, for a screen of the pixel ratio, with
    // labels in the font on the background; it shows what the last one did at its
    // top-left corner until it is drawn.
    void resize(QSize size, QColor background, const QFont& labelFont,
                double devicePixelRatio = 1.0);
    // How the labels are drawn and measured; set by resize.
    const LabelStyle& labelStyle() const { return *labels; }
    // How the picture was drawn last.
    DrawingStyle style() const { return chosen; }
    // Antialiased, a step redraws every item of the tiles a changed item reaches; so a
    // view of more items than this is drawn without, and redrawn by the pixels items own.
    static constexpr std::size_t kMaxAntialiasedItems = 250;
    // A view of more items than this costs more than a frame to draw, and is drawn on
    // another thread when it moves; drawn in vectors, an item costs as much as
    // kVectorItemCost in pixels.
    static constexpr std::size_t kItemsDrawnAtOnce = 2000;
    static constexpr std::size_t kVectorItemCost = 8;
    // Crowded pictures of views moved away from, kept with their owners' maps so that moving
    // back shows one at once (at 32767 elements fitted to 800 x 600 pixels, about 16 MB each).
    static constexpr std::size_t kKeptPictures = 2;

    // Erases the picture and draws the circuit.
    void repaint(const Circuit& circuit, const ViewTransform& view);
    // Shows the circuit in a view just moved, scrolled, zoomed or resized: drawn at once, or
    // for a crowded view the picture before moved to the view, and drawn on another thread.
    void show(const Circuit& circuit, const ViewTransform& view);
    // Whether the picture is what drawing the circuit gives, not one waiting for its drawing
    // or, drawn, for the map that brings it up to the circuit's present states.
    bool exact() const {
        return !backgroundDrawing.busy() && !(backgroundDrawing.mapping() && behind);
    }
    // Draws the circuit over the picture as it stands; returns the part that changed.
    QRect drawOver(const Circuit& circuit, const ViewTransform& view);
    // Shows these marks over the circuit from now on: only the rows where they differ
    // from those shown are drawn again, when the picture shows the circuit as it stands;
    // else all of it. Returns the part that changed.
    QRect showMarks(const Circuit& circuit, const ViewTransform& view, EditMarks wanted);
    // The marks every drawing draws over the circuit, without drawing them yet.
    void setMarks(EditMarks wanted) { marks = std::move(wanted); }
    // The picture, for drawing something else over it; the next drawOver draws every item
    // again.
    QImage& imageToDrawOn();
    // The picture, for drawing over where the elements' own items lie (their icons, labels
    // and input wires) and nowhere else: the next drawing over, or a move, redraws just that.
    QImage& imageToDrawOver(const Circuit& circuit, const ViewTransform& view,
                            std::span<const Primitive* const> elements);
    // After the elements moved (and nothing else changed since the picture was drawn or
    // followed a move), with these marks from now on: redraws in place only what the moved
    // items and the marks covered and cover now, and follows the item index and the owners'
    // map there. Returns the part redrawn, or nothing when the picture cannot follow in
    // place and must be repainted.
    std::optional<QRect> followMoves(const Circuit& circuit, const ViewTransform& view,
                                     std::span<const Primitive* const> moved, EditMarks wanted);

private:
    // A circuit's layout in a view and a picture's size, as something was drawn for it.
    struct Layout {
        const Circuit* circuit = nullptr;
        uint64_t changes = 0;
        ViewTransform view;
        QSize size;
        bool fits(const Circuit& c, const ViewTransform& v, QSize s) const;
    };
    // A picture kept with what drawing over it needs.
    struct Kept {
        QImage image;
        std::shared_ptr<PictureBands> items;
        PixelOwners owners;
        Layout layout;
        DrawingStyle style;
        std::shared_ptr<IconStamps> stamps;
    };

    void chooseStyle(const Circuit& circuit, const ViewTransform& view);
    // How many items reach the view, counted once for a layout and no further than one
    // more than a frame can draw.
    std::size_t itemsInView(const Circuit& circuit, const ViewTransform& view);
    // The stamps a picture was drawn with, which drawing over it uses; null changes nothing.
    void useStamps(std::shared_ptr<IconStamps> drawnWith);
    bool drawsWithinAFrame(std::size_t items) const;
    // Every item of the circuit as it stands, measured in the picture's label style.
    ItemIndex& indexFor(const Circuit& circuit);
    void drawVisible(const Circuit& circuit, const ViewTransform& view);
    void drawCollected(std::shared_ptr<PictureBands> items);
    std::shared_ptr<PictureBands> freeList();
    std::shared_ptr<PictureBands> collect(const Circuit& circuit, const ViewTransform& view);
    void keepShown(std::shared_ptr<PictureBands> items);
    // The picture shown so far, moved and scaled to the view.
    void moveShownTo(const ViewTransform& view);
    void paintMoved(QPainter& painter, const QRect& deviceArea) const;
    // Makes the picture's pixels those it is painted with, before they are drawn on.
    void settleMove();
    void takeDrawn(BackgroundPicture::Drawn& drawn);
    void takeOwners(PixelOwners& mapped);
    // While the map of a picture drawn in the background is made: whether the picture still
    // shows the circuit; false when the picture must be drawn anew.
    bool waitsForOwners(const Circuit& circuit, const ViewTransform& view);
    QRect toLogical(const QRect& pixels) const;
    QRect drawChangedItems(const ViewTransform& view);
    // Whether the items of the last full drawing, in their present states, draw the picture.
    bool drawsInPlace(const Circuit& circuit, const ViewTransform& view) const;
    // Erases the rows and draws the items and marks that reach them; false when too many
    // rows changed for that to cost less than drawing it all.
    bool redrawRows(const std::vector<QRect>& areas, const ViewTransform& view);
    int findRowSpans(const std::vector<QRect>& areas, const ViewTransform& view);
    void paintMarks(const QRect& logicalArea, const ViewTransform& view);
    void drawOnScratch(const ViewTransform& view);
    // Whether a move can be redrawn in place: the picture shows the last full drawing (or
    // the moves it followed) in this view, `moves` changes ago.
    bool followsInPlace(const Circuit& circuit, const ViewTransform& view, std::size_t moves) const;
    // Adds where the elements' items lie: their own, and with `fed` the wires they feed.
    void addItemsOf(RedrawArea& area, const Circuit& circuit,
                    std::span<const Primitive* const> elements, bool fed) const;
    // Erases the device rects and draws there the items of the last full drawing that reach
    // them, in their present states, and the marks; the items found are left in `reaching`.
    // False, drawing nothing, when that would draw more items than the whole view holds.
    bool redrawRects(const std::vector<QRect>& rects, const ViewTransform& view);
    void drawItemsIn(QPainter& part, const QRect& deviceRect, const std::vector<uint32_t>& items,
                     const ViewTransform& view);
    // Redraws what was drawn over the picture where its elements lie, if anything was.
    QRect restoreDrawnOver(const Circuit& circuit, const ViewTransform& view);
    void followRedrawnBeforeMap();
    bool mapBeforeMoves(const Circuit& circuit, const ViewTransform& view);
    bool collectMoved(const Circuit& circuit, const ViewTransform& view, const RedrawArea& area);
    void prepareStamps(const PictureBands& items);
    std::optional<QRgb> solidColour(const DrawnItem& item) const;
    // Keeps the picture shown if it is exact and mapped, before the view moves.
    void keepShownPicture(const Circuit& circuit);
    // Takes the kept picture of the view out of those kept, if there is one.
    std::optional<Kept> takeKept(const Circuit& circuit, const ViewTransform& view);
    // A kept picture is shown when its changed items can be drawn over it within a frame:
    // when at most `most` of the map's items show another state than the picture does.
    static bool fewChanged(PixelOwners& mapped, std::size_t most);
    // Shows a kept picture, brought up to the present states.
    void showKept(Kept& back, const ViewTransform& view);

    QImage picture;
    QSize logicalSize;
    QColor backgroundColour;
    std::optional<LabelStyle> labels;
    ItemIndex index;
    // The items of the last full drawing, which the pixels' owners are found from.
    std::shared_ptr<PictureBands> visible;
    // The items of the drawing under way on another thread, and a list kept for the next
    // drawing, so that its memory is not found afresh every time.
    std::shared_ptr<PictureBands> orderedItems;
    std::shared_ptr<PictureBands> spareItems;
    PixelOwners owners;
    TileRedraw tiles;
    // The vector pictures at the picture's device scale, made before the bands draw; shared
    // with the pictures kept, and copied before they change while shared.
    std::shared_ptr<IconStamps> stamps = std::make_shared<IconStamps>();
    // Where changed items are drawn before their own pixels are copied to the picture.
    QImage scratch;
    // The items found changed, kept so that a step does not allocate the list anew.
    std::vector<PixelOwners::Item*> changed;
    bool drawnOnByOthers = false;
    // The device rects drawn over where elements lie (imageToDrawOver), while the picture is
    // not otherwise drawn on.
    std::vector<QRect> drawnOver;
    // The items reaching each rect redrawn in place, kept so that an edit does not allocate
    // the lists anew.
    std::vector<std::vector<uint32_t>> reaching;
    // The device rects moves redrew in place while the owners' map of the picture was made
    // in the background, which it follows when it comes.
    std::vector<QRect> redrawnBeforeMap;
    // Whether the circuit has stepped since the picture waiting for its map was drawn.
    bool behind = false;
    // What is drawn over every drawing of the circuit.
    EditMarks marks;
    // The device rows a change of the marks draws again, kept between changes.
    std::vector<std::pair<int, int>> rowSpans;
    // What the last full drawing drew, while the picture shows it.
    Layout lastFullDrawing;
    DrawingStyle chosen;
    Layout styledFor;
    std::size_t counted = 0;
    Layout countedFor;
    // The view the picture shows, drawn or moved there.
    ViewTransform shownView;
    // How the picture's pixels move to show `shownView`, while it waits for its drawing.
    std::optional<QTransform> pendingMove;
    // What the drawing under way on another thread is for.
    Layout ordered;
    // The kept pictures, the latest last.
    std::vector<Kept> kept;
    std::function<void(bool)> shownDrawn;
    BackgroundPicture backgroundDrawing;
};
