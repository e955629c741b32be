#pragma once

#include "CircuitPicture.h"
#include "ViewTransform.h"
#include "model/Circuit.h"

#include <QImage>
#include <optional>
#include <span>

class CircuitGestures;
class QAbstractScrollArea;
class QPaintEvent;
class QPainter;
class QWheelEvent;
class Selection;

// How a circuit window shows its circuit: the zoom and the scroll position, the scroll
// range, the picture of the viewport and what is drawn over it (the selection frames and
// the input a wire would reach).
//
// The view shows the circuit scaled by its zoom and scrolls over the scaled circuit's
// bounding box (at least kScrollRange pixels square) and one viewport more on every side,
// so that there is always room to drag further. The ViewTransform of every mapping and
// drawing surface is made afresh from the zoom and the scroll bars' positions, so drawing
// and hit testing agree at every zoom and wherever the view stands.
class CircuitView {
public:
    // The least extent of the circuit the view scrolls over, in circuit pixels.
    static constexpr int kScrollRange = 600;
    // Fit leaves this many viewport pixels around the circuit, and goes below the zoom
    // keys' 25% as far as the largest circuit needs.
    static constexpr int kFitMargin = 10;
    static constexpr double kMinFitZoom = 0.001;

    // The area's scroll bars and viewport are the view's to set up and move.
    CircuitView(QAbstractScrollArea& area, const Circuit& circuit, const Selection& selection,
                const CircuitGestures& gestures);
    CircuitView(const CircuitView&) = delete;
    CircuitView& operator=(const CircuitView&) = delete;

    ViewTransform transform() const;
    TPoint toCircuit(QPoint viewportPoint) const;
    QPoint toViewport(TPoint circuitPoint) const;
    // The scroll bars' positions: the viewport's top-left corner in the scaled circuit.
    QPoint scrollOffset() const;
    double zoom() const { return zoomFactor; }
    // Zooms (within 25% to 400%) keeping the circuit point under `anchor` in its place.
    void setZoom(double zoom, QPoint anchor);
    // Zooms about the middle of the viewport.
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    // The zoom and position that show every element with a margin, as large as they fit up
    // to 400%.
    void fitCircuit();
    // Scrolls so that the circuit's top-left corner shows at the viewport's, within the
    // margin.
    void scrollToCircuitStart();
    // The viewport size that shows the circuit from its origin to its far corner at the
    // present zoom, with the fit margin.
    QSize extentToShow();
    // Scrolls so that the viewport's top-left corner stands at `offset`.
    void scrollTo(QPoint offset);
    // Scrolls by `delta` as far as a 16-bit coordinate reaches, for a gesture at an edge.
    void scrollAlong(QPoint delta);

    // Draws the circuit over the picture as it stands, without erasing it first.
    void redisplay();
    // Erases the picture and paints the whole circuit again, with what is drawn over it.
    void repaint();
    // After the elements moved and nothing else changed: redraws what they and the marks
    // covered and cover now, or repaints where the picture cannot follow in place.
    void showMoved(std::span<const Primitive* const> moved);
    // Draws the selection frames and the marked input anew after either changed, redrawing
    // only the rows where they changed.
    void showMarks();
    const QImage& picture() { return shownPicture.image(); }
    // Whether the picture is exact, not a moved one while a crowded view is drawn.
    bool showsExactPicture() const { return shownPicture.exact(); }
    // How the picture was drawn last, which follows the zoom, the screen and the items in
    // view.
    DrawingStyle drawingStyle() const { return shownPicture.style(); }
    // For drawing over the picture (ClientSurface); the next redisplay draws every element
    // again, as what was drawn may cover any of them.
    QImage& pictureToDrawOn() { return shownPicture.imageToDrawOn(); }
    // The same, drawing only where the elements' own items lie: the next drawing over
    // redraws just that.
    QImage& pictureToDrawOver(std::span<const Primitive* const> elements) {
        return shownPicture.imageToDrawOver(circuit, transform(), elements);
    }
    // Asks Qt to show what was drawn on the picture.
    void showDrawnOn();
    // Labels in the window's font on the picture's background.
    const LabelStyle& labelStyle() const { return shownPicture.labelStyle(); }

    // The window's events that concern the view.
    void paint(const QPaintEvent& event);
    // Ctrl+wheel zooms about the pointer, one step per notch; false for a wheel without Ctrl.
    bool wheelZoom(QWheelEvent& event);
    void resized();
    void scrolled();
    // Labels are measured in the window's font, so another font lays them out anew.
    void fontChanged();

private:
    void fitPictureToViewport();
    // Draws the picture of a view just moved, or starts to, and shows it.
    void showMoved();
    // The picture brought to the view as it now stands, without painting it.
    void drawMoved();
    // A drawing made on another thread is shown, with what changed since it started, or the
    // map of its pixels came and the steps taken meanwhile are drawn over it.
    void showDrawn(bool newPicture);
    // Sets the scroll ranges to the circuit's box at the present zoom, keeping `offset`
    // inside them so that the view never jumps.
    void followCircuitBounds(QPoint offset);
    // The circuit's bounding box; after moves it may be larger than the circuit (it grows
    // with what moved, found again only where it must be exact).
    TRect circuitBox();
    TRect exactCircuitBox();
    void growBoundsBy(std::span<const Primitive* const> moved);

    QAbstractScrollArea& area;
    const Circuit& circuit;
    const Selection& selection;
    const CircuitGestures& gestures;
    CircuitPicture shownPicture;
    // The circuit's bounding box, and the change count it was found at.
    TRect knownBounds;
    std::optional<uint64_t> knownBoundsAt;
    bool boundsLoose = false;
    double zoomFactor = 1.0;
    // Set while the view is moved by code, so that it repaints once at the end.
    bool movingView = false;
    // Wheel turns towards the next zoom step, in eighths of a degree.
    int zoomWheel = 0;
};
