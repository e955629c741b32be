#pragma once

#include "AutoScroller.h"
#include "CircuitPicture.h"
#include "DiskStamp.h"
#include "RateBuffer.h"
#include "Selection.h"
#include "ViewTransform.h"
#include "model/Circuit.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <QUndoStack>
#include <memory>
#include <optional>

class FileChooser;
class QPainter;
class QRubberBand;

// The window of one circuit inside the main window. It owns the circuit, runs it on its
// own timer while not paused and keeps the picture of it that the screen shows. Every
// change to the circuit goes through the operations below, which settle the lights,
// repaint and keep the modified marker of the title true.
//
// Every edit is one command on the window's undo stack; whether the window has unsaved
// changes is whether the stack stands where it was last saved.
//
// Coordinates: the view shows the circuit scaled by its zoom and scrolls over the scaled
// circuit's bounding box (at least 600 pixels square) and one viewport more on every
// side, so that there is always room to drag further. The picture holds what the viewport
// shows; every drawing surface on it and every pointer position goes through view() (see
// toCircuit and toViewport), so drawing and hit testing agree at every zoom and wherever
// the view stands. Mouse events on the viewport arrive at this widget's mouse event
// handlers.
class TVexaChild final : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The least extent of the circuit the view scrolls over, in circuit pixels.
    static constexpr int kScrollRange = 600;
    static constexpr int16_t TimerRate = 10;
    // Edits a long session can undo; older ones are forgotten.
    static constexpr int kUndoLimit = 1000;
    // How far a pasted or duplicated fragment lands from where it was copied.
    static constexpr int kPasteOffset = 16;

    // A new, empty circuit, captioned "Untitled".
    explicit TVexaChild(std::shared_ptr<FileChooser> chooser, QWidget* parent = nullptr);
    ~TVexaChild() override;

    const Circuit& circuit() const { return cir; }

    // Reads the file into the window's circuit and makes it the window's file. A refused
    // file leaves the window as it was.
    FileResult loadFile(const QString& path);
    // Each returns whether the circuit was written; a failure has been shown to the user.
    bool SaveFile();
    bool SaveAsFile();
    // The window's file (empty while untitled): the title shows its name, the window's
    // file path the whole path.
    void setCurrentFile(const QString& path);
    const QString& FileName() const { return fileName; }
    // The name the title shows, without the modified marker.
    QString displayName() const;
    // Whether the circuit differs from what was opened or last saved.
    bool isModified() const;
    QUndoStack& undoStack() { return edits; }
    const QUndoStack& undoStack() const { return edits; }
    // Asks about unsaved changes; false when the user keeps the window open.
    bool confirmClose();
    // File/Export Picture: the whole circuit at 100% to a PNG or SVG file the user picks.
    // Returns whether a picture was written; a failure has been shown to the user.
    bool exportPicture();
    // File/Print: the whole circuit through the print dialog.
    void printCircuit();
    // Ends a drag, a wire or a rubber band under way and lets the mouse go, as every modal
    // question does first so that it can take clicks. A drag that moved ends as one edit.
    void endGesture();

    // Running. A paused window's timer is stopped; it keeps its own id for its whole life.
    bool isPaused() const { return paused != 0; }
    void setPaused(bool pause);
    // One step of the circuit, drawn at once; then stepped() is emitted.
    void advance();
    // Pauses and puts every element back to its starting state.
    void resetCircuit();
    // Steps since the window was opened or last reset.
    uint64_t stepCount() const { return steps; }
    // The last status text a circuit command gave this window; empty before the first.
    const QString& statusText() const { return lastStatusText; }
    void setStatusText(const QString& text) { lastStatusText = text; }
    // One tick of the window's timer; a tick carrying another window's id does nothing.
    void EvTimer(int timerId);
    int16_t timerId() const { return TimerID; }

    // Edits, each one undoable command: the lights settle and the window repaints once
    // after it. The plain Add puts the element at the top-left corner of the view.
    Primitive* AddElement(primID kind);
    Primitive* AddElement(primID kind, TPoint at);
    void linkElements(Primitive* source, Primitive* target, Input input);
    void moveElement(Primitive* element, TPoint to);
    void setClockRate(Primitive* clock, int rate);
    // Sets, changes or, for an empty text, removes the element's label; text that cannot
    // be a label (see label_rules) changes nothing.
    void setLabel(Primitive* element, const QString& text);
    // Asks for the element's label in the label dialog and sets what the user confirms.
    void askLabel(Primitive* element);
    // Edit/Label: the label of the selected element, when exactly one is selected.
    void labelSelection();
    // Moves the selection by (dx, dy); nudges in a row undo as one.
    void nudgeSelection(int dx, int dy);
    void deleteSelection();
    // Toggles a SWITCH, as its "Change Switch" entry does; simulation, not an edit.
    void hitSwitch(Primitive* element);
    // Each first ends the gesture under way.
    void undo();
    void redo();

    // The selection: what Copy, Cut, Delete, Duplicate and the arrow keys act on.
    const Selection& selection() const { return selected; }
    void select(const std::vector<Primitive*>& elements);
    void selectAll();

    // The clipboard, as circuit file text.
    void copySelection();
    void cutSelection();
    // Adds the circuit in the text, moved by kPasteOffset and selected, as one command
    // of that name; returns why it was refused (nothing changed then), or nothing.
    QString pasteText(const QString& text, const QString& commandName = QStringLiteral("Paste"));
    // Pastes the clipboard; a refusal is shown to the user.
    void paste();
    void duplicateSelection();

    // Placing from the parts palette: the next left click in the view adds an element of
    // the kind there. Escape and a right click cancel; either way placingEnded follows.
    void setPlacing(std::optional<primID> kind);
    std::optional<primID> placingKind() const { return placing; }

    // Draws the circuit over the picture as it stands, without erasing it first.
    void Redisplay();
    // Erases the picture and paints the whole circuit again.
    void Repaint();

    // The view: zoom and scroll position. The zoom of each window is its own.
    ViewTransform view() const;
    TPoint toCircuit(QPoint viewportPoint) const;
    QPoint toViewport(TPoint circuitPoint) const;
    // The scroll bars' positions: the viewport's top-left corner in the scaled circuit.
    QPoint scrollOffset() const;
    double zoom() const { return zoomFactor; }
    // Zooms (within 25% to 400%) keeping the circuit point under `anchor` in its place.
    void setZoom(double zoom, QPoint anchor);
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void showActualSize() { setZoom(1.0); }
    // The zoom and position that show every element, as large as they fit up to 400%.
    void fitCircuit();
    // Scrolls so that the viewport's top-left corner stands at `offset`.
    void scrollTo(QPoint offset);

    const QImage& picture() const { return shownPicture.image(); }
    // Labels in the window's font on the picture's background.
    const LabelStyle& labelStyle() const { return shownPicture.labelStyle(); }
    // For drawing over the picture (ClientSurface); the next Redisplay draws every element
    // again, as what was drawn may cover any of them.
    QImage& pictureToDrawOn() { return shownPicture.imageToDrawOn(); }

    // Mouse editing and the element context menu (TVexaChildEditing.cpp). Points are in
    // circuit coordinates: viewport positions moved by the scroll offset.
    void EvLButtonDown(TPoint point);
    // Shift- or Ctrl-click: one element in or out of the selection; on empty space a
    // rubber band that adds what it touches.
    void EvLButtonDownAdding(TPoint point);
    void EvMouseMove(TPoint point);
    void EvLButtonUp(TPoint point);
    void EvLButtonDblClk(TPoint point);
    void EvRButtonDown(TPoint point);
    void CmDeleteGate();
    void CmChangeState();
    void CmSetData();
    void CmDLink1();
    void CmDLink2();
    void CmLabel();

    // The gesture under way: at most one of the two.
    bool isDragging() const { return dragging != 0; }
    bool isLinking() const { return linking != 0; }
    // The dragged element, the source of a wire, or the element of the context menu.
    const Primitive* gestureElement() const { return curPrim; }
    // The target of the last completed wire.
    const Primitive* lastWireTarget() const { return linkToPrim; }
    // While wiring: the element and input a double-click at the pointer would wire.
    struct InputPin {
        const Primitive* element;
        Input input;
    };
    std::optional<InputPin> pinUnderPointer() const;

signals:
    // The circuit was written to the file.
    void fileSaved(const QString& path);
    // A step was done, by the timer or the Step command.
    void stepped();
    // The undo stack, the selection or the modified state changed: what the edit
    // commands can do may have changed with it.
    void editStateChanged();
    // Placing from the palette ended, by a placement or a cancel.
    void placingEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    QSize sizeHint() const override;

private:
    void InitVexaChild();
    void fitPictureToViewport();
    // Sets the scroll ranges to the circuit's box at the present zoom, keeping `offset`
    // inside them so that the view never jumps.
    void followCircuitBounds(QPoint offset);
    TRect circuitBox();
    void autoScroll(QPoint delta);
    bool saveTo(const QString& path);
    // After every change of the undo stack: forgets elements that left the circuit,
    // settles the lights, updates the modified marker and repaints.
    void afterStackChange();
    void forgetElementsGone();
    void selectionChanged();
    void push(std::unique_ptr<QUndoCommand> command);
    // The selection frames and the input a wire would reach, drawn over the circuit; only
    // when there is any, since drawing over the picture makes its next redraw a full one.
    bool hasEditOverlay() const;
    void paintEditOverlay(QPainter& painter) const;
    bool confirmOverwrite();
    // A gesture holds the mouse so that moves and clicks outside the window reach it; a
    // wire is drawn with no button held, so moves must be tracked as well.
    void captureMouse();
    void releaseCapture();
    // Ends any gesture as endGesture does, with the edit the gesture made.
    void endGestureWith(std::unique_ptr<QUndoCommand> edit);
    void startDrag();
    void dragTo(TPoint point);
    void startBand(TPoint point);
    void bandTo(TPoint point);
    void placeAt(TPoint point);
    void clickedSwitchTimedOut();
    std::unique_ptr<QUndoCommand> dragEdit();
    void drawDraggedElements();
    void drawRubberBand(TPoint point);
    void completeWire(TPoint point);
    void runElementCommand(uint16_t commandId);
    void unlinkMenuElement(Input input);

    Circuit cir;
    int16_t paused = 1;
    int16_t dragging = 0;
    int16_t linking = 0;
    // The elements a drag moves, where each started, and whether it moved them yet.
    struct Dragged {
        Primitive* element;
        TPoint start;
    };
    std::vector<Dragged> dragged;
    TPoint grabStart;
    bool dragMoved = false;
    // The rubber band of a selection on empty space: its fixed corner, and what was
    // selected before it, which it adds to.
    QRubberBand* band = nullptr;
    std::optional<TPoint> bandOrigin;
    Selection selectedBeforeBand;
    // The last pointer position while a wire is drawn.
    TPoint wirePointer;
    // A SWITCH clicked without moving toggles unless the click turns out to be the first
    // of a double-click, which starts a wire.
    QTimer switchClick;
    Primitive* clickedSwitch = nullptr;
    std::optional<primID> placing;
    bool pressPlaced = false;
    // An Add appears drawn over the picture, as the plain Add command always did.
    bool drawOverAfterEdit = false;
    // The dragged element, the source of a wire, or the element of the context menu; null
    // when there is none, and never an element that has left the circuit.
    Primitive* curPrim = nullptr;
    Primitive* linkToPrim = nullptr;
    RateBuffer options;
    // The timer id of the next window; ids are never given back.
    static int16_t count;
    const int16_t TimerID;

    std::shared_ptr<FileChooser> fileChooser;
    QString fileName;
    DiskStamp diskStamp;
    QTimer timer;
    CircuitPicture shownPicture;
    // The circuit's bounding box, and the change count it was found at.
    TRect knownBounds;
    std::optional<uint64_t> knownBoundsAt;
    double zoomFactor = 1.0;
    // Set while the view is moved by code, so that it repaints once at the end.
    bool movingView = false;
    // Wheel turns towards the next zoom step, in eighths of a degree.
    int zoomWheel = 0;
    AutoScroller autoScroller;
    uint64_t steps = 0;
    QString lastStatusText;
    Selection selected;
    // After the circuit, so that the elements the commands hold go first.
    QUndoStack edits;
};
