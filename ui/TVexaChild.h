#pragma once

#include "RateBuffer.h"
#include "model/Circuit.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <memory>
#include <stdexcept>

class FileChooser;

// A circuit file the window could not open; what() is the line to show the user.
class CircuitFileError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The window of one circuit inside the main window. It owns the circuit, runs it on its
// own timer while not paused and keeps the picture of it that the screen shows.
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
    // The circuit stored in the file; throws CircuitFileError when the file is refused.
    TVexaChild(std::shared_ptr<FileChooser> chooser, const QString& name,
               QWidget* parent = nullptr);

    // One tick of the window's timer; a tick carrying another window's id does nothing.
    void EvTimer(int timerId);
    // Draws the circuit over the picture as it stands, without erasing it first.
    void Redisplay();
    void Paint(TDC& dc);
    // Erases the picture and paints the whole circuit again.
    void Repaint();

    // Each returns whether the circuit was written; a failure has been shown to the user.
    bool SaveFile();
    bool SaveAsFile();
    void ChangeName(const QString& name);
    const QString& FileName() const { return fileName; }

    void AddElement(primID kind);
    // Every change to what the file holds calls this, so that closing asks to save.
    void MarkModified() { modified = true; }
    bool isModified() const { return modified; }
    // Asks about unsaved changes; false when the user keeps the window open.
    bool confirmClose();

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

    Circuit cir;
    int16_t paused = 1;
    // The gesture under way: at most one of the two is set.
    int16_t dragging = 0;
    int16_t linking = 0;
    // The dragged element, the source of a wire, or the element of the context menu; null
    // when there is none, and never an element that has left the circuit.
    Primitive* curPrim = nullptr;
    // The target of the last completed wire.
    Primitive* linkToPrim = nullptr;
    RateBuffer options;
    // The timer id of the next window; ids are never given back.
    static int16_t count;
    const int16_t TimerID;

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
    // A gesture holds the mouse so that moves and clicks outside the window reach it; a
    // wire is drawn with no button held, so moves must be tracked as well.
    void captureMouse();
    void releaseCapture();
    void endGesture();
    void drawDraggedElement();
    void drawRubberBand(TPoint point);
    void completeWire(TPoint point);
    void runElementCommand(uint16_t commandId);

    std::shared_ptr<FileChooser> fileChooser;
    QString fileName;
    bool modified = false;
    QTimer timer;
    QImage shownPicture;
};
