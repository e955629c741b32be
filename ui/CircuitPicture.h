#pragma once

#include "IconStamps.h"
#include "LabelStyle.h"
#include "PictureBands.h"
#include "PixelOwners.h"
#include "QtPainterDC.h"
#include "TileRedraw.h"
#include "ViewTransform.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <optional>
#include <vector>

class Circuit;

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
class CircuitPicture {
public:
    const QImage& image() const { return picture; }
    // A new, blank picture of the size in logical pixels, for a screen of the pixel ratio,
    // with labels in the font on the background.
    void resize(QSize size, QColor background, const QFont& labelFont,
                double devicePixelRatio = 1.0);
    // How the labels are drawn and measured; set by resize.
    const LabelStyle& labelStyle() const { return *labels; }
    // How the picture was drawn last.
    DrawingStyle style() const { return chosen; }
    // Antialiased, a step redraws every item of the tiles a changed item reaches; so a
    // view of more items than this is drawn without, and redrawn by the pixels items own.
    static constexpr std::size_t kMaxAntialiasedItems = 250;

    // Erases the picture and draws the circuit.
    void repaint(const Circuit& circuit, const ViewTransform& view);
    // Draws the circuit over the picture as it stands; returns the part that changed.
    QRect drawOver(const Circuit& circuit, const ViewTransform& view);
    // The picture, for drawing something else over it; the next drawOver draws every item
    // again.
    QImage& imageToDrawOn();

private:
    void chooseStyle(const Circuit& circuit, const ViewTransform& view);
    void drawVisible(const Circuit& circuit, const ViewTransform& view);
    QRect toLogical(const QRect& pixels) const;
    QRect drawChangedItems(const ViewTransform& view);

    // A circuit's layout in a view and a picture's size, as something was drawn for it.
    struct Layout {
        const Circuit* circuit = nullptr;
        uint64_t changes = 0;
        ViewTransform view;
        QSize size;
        bool fits(const Circuit& c, const ViewTransform& v, QSize s) const;
    };

    QImage picture;
    QSize logicalSize;
    QColor backgroundColour;
    std::optional<LabelStyle> labels;
    // The items of the last full drawing, which the pixels' owners are found from.
    PictureBands visible;
    PixelOwners owners;
    TileRedraw tiles;
    // The vector pictures at the picture's device scale, made before the bands draw.
    IconStamps stamps;
    // Where changed items are drawn before their own pixels are copied to the picture.
    QImage scratch;
    // The items found changed, kept so that a step does not allocate the list anew.
    std::vector<PixelOwners::Item*> changed;
    bool drawnOnByOthers = false;
    // What the last full drawing drew, while the picture shows it.
    Layout lastFullDrawing;
    DrawingStyle chosen;
    Layout styledFor;
};
