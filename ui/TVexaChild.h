#pragma once

#include "DiskStamp.h"
#include "RateBuffer.h"
#include "model/Circuit.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <memory>

class FileChooser;
class TDC;

// The window of one circuit inside the main window. It owns the circuit, runs it on its
// own timer while not paused and keeps the picture of it that the screen shows. Every
// change to the circuit goes through the operations below, which settle the lights,
// repaint and keep the modified marker of the title true.
//
// Coordinates: the view scrolls over the circuit by up to 600 pixels on each axis. The
// picture holds what the viewport shows; every drawing surface on it and every pointer
// position goes through the current scroll offset (see toCircuit), so drawing and hit
// testing agree wherever the view stands. Mouse events on the viewport arrive at this
// widget's mouse event handlers.
class TVexaChild final : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kScrollRange = 600;
    static constexpr int16_t TimerRate = 10;

    // A new, empty circuit, captioned "Untitled".
    explicit TVexaChild(std::shared_ptr<FileChooser> chooser, QWidget* parent = nullptr);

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
    // Whether the circuit changed since it was opened or last saved.
    bool isModified() const;
    // Asks about unsaved changes; false when the user keeps the window open.
    bool confirmClose();
    // Ends a drag or a wire under way and lets the mouse go, as every modal question does
    // first so that it can take clicks.
    void endGesture();

    // Running. A paused window's timer is stopped; it keeps its own id for its whole life.
    bool isPaused() const { return paused != 0; }
    void setPaused(bool pause);
    // One step of the circuit, drawn at once; then stepped() is emitted.
    void advance();
    // Pauses and puts every element back to its starting state.
    void resetCircuit();
    // One tick of the window's timer; a tick carrying another window's id does nothing.
    void EvTimer(int timerId);
    int16_t timerId() const { return TimerID; }

    // Edits, each one command: the lights settle and the window repaints once after it.
    Primitive* AddElement(primID kind);
    Primitive* AddElement(primID kind, TPoint at);
    void linkElements(Primitive* source, Primitive* target, Input input);
    void moveElement(Primitive* element, TPoint to);
    // Toggles a SWITCH, as its "Change Switch" entry does; simulation, not an edit.
    void hitSwitch(Primitive* element);

    // Draws the circuit over the picture as it stands, without erasing it first.
    void Redisplay();
    void Paint(TDC& dc);
    // Erases the picture and paints the whole circuit again.
    void Repaint();

    TPoint toCircuit(QPoint viewportPoint) const;
    QPoint scrollOffset() const;
    QImage& picture() { return shownPicture; }

    // Mouse editing and the element context menu (TVexaChildEditing.cpp). Points are in
    // circuit coordinates: viewport positions moved by the scroll offset.
    void EvLButtonDown(TPoint point);
    void EvMouseMove(TPoint point);
    void EvLButtonUp(TPoint point);
    void EvLButtonDblClk(TPoint point);
    void EvRButtonDown(TPoint point);
    void CmDeleteGate();
    void CmChangeState();
    void CmSetData();
    void CmDLink1();
    void CmDLink2();

    // The gesture under way: at most one of the two.
    bool isDragging() const { return dragging != 0; }
    bool isLinking() const { return linking != 0; }
    // The dragged element, the source of a wire, or the element of the context menu.
    const Primitive* gestureElement() const { return curPrim; }
    // The target of the last completed wire.
    const Primitive* lastWireTarget() const { return linkToPrim; }

signals:
    // A step was done, by the timer or the Step command.
    void stepped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QSize sizeHint() const override;

private:
    void InitVexaChild();
    void fitPictureToViewport();
    bool saveTo(const QString& path);
    bool confirmOverwrite();
    // After each edit command: settles the lights and updates the modified marker; then
    // finishEdit repaints.
    void noteEdit();
    void finishEdit();
    // A gesture holds the mouse so that moves and clicks outside the window reach it; a
    // wire is drawn with no button held, so moves must be tracked as well.
    void captureMouse();
    void releaseCapture();
    void drawDraggedElement();
    void drawRubberBand(TPoint point);
    void completeWire(TPoint point);
    void runElementCommand(uint16_t commandId);
    void unlinkMenuElement(Input input);

    Circuit cir;
    int16_t paused = 1;
    int16_t dragging = 0;
    int16_t linking = 0;
    // Set once the gesture under way has changed the circuit, so that it ends as one edit.
    bool gestureEdited = false;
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
    uint64_t savedAtChange = 0;
    DiskStamp diskStamp;
    QTimer timer;
    QImage shownPicture;
};
