#pragma once

#include "AutoScroller.h"
#include "CircuitGestures.h"
#include "CircuitView.h"
#include "DiskStamp.h"
#include "EditCommands.h"
#include "PictureExport.h"
#include "RateBuffer.h"
#include "Selection.h"
#include "StepPacer.h"
#include "model/Settler.h"
#include "model/Simulation.h"
#include "model/TimingRecording.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>
#include <memory>
#include <optional>

class FileChooser;
class QRubberBand;
class TimingDiagram;

// The window of one circuit inside the main window. It owns the circuit's simulation, its
// file, its timer and its undo stack; how it is shown is its view's (CircuitView), what
// the mouse does its gestures' (CircuitGestures). It runs the simulation on its timer
// while not paused and, listening to it, redraws after each step, reset and switch
// toggled, whoever made them. Every edit is one command on the undo stack; whether the
// window has unsaved changes is whether the stack stands where it was last saved. The
// event handlers and operations of the mouse and the view below hand on to those two.
class TVexaChild final : public QAbstractScrollArea,
                         private GestureHost,
                         private SimulationListener {
    Q_OBJECT
public:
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
    // Reads a recovery copy into the window, which then shows `originalPath` (empty:
    // untitled) with unsaved changes, so that Save writes where the user expects.
    FileResult loadRecovered(const QString& copy, const QString& originalPath);
    // Reads the file into the window's circuit, which stays untitled and unmodified.
    FileResult loadCopy(const QString& path);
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
    // File/Export Picture: the whole circuit to a PNG or SVG file the user picks, drawn as
    // the user chooses. Returns whether a picture was written; a failure has been shown to
    // the user.
    bool exportPicture();
    // File/Export Verilog: the circuit as a Verilog module, to a file the user picks (named
    // after the circuit's file at first). Returns whether the module was written; a failure
    // has been shown to the user.
    bool exportVerilog();
    // File/Print: the whole circuit through the print dialog; File/Print Preview: its pages
    // in Qt's preview. Both keep the window's last choice of size and black and white.
    void printCircuit();
    void printPreview();
    // View/Timing Diagram: shows the window's diagram (in the main window's dock while
    // the window is active), or hides it.
    void toggleTimingDiagram();
    bool timingDiagramShown() const { return diagramWanted; }
    // Made when first shown; null before.
    TimingDiagram* timingDiagram() const;
    // File/Export Waveform: the recorded steps of the watched elements as a value change
    // dump. Returns whether one was written; a failure has been shown to the user.
    bool exportWaveform();
    // File/Export Timing Diagram: the diagram as it is shown, every row, to a PNG or SVG
    // file, drawn as the user chooses (as Export Picture asks). Returns whether one was
    // written; a failure has been shown to the user.
    bool exportDiagramPicture();
    // The levels of the watched elements since the window opened or was last reset.
    TimingRecording& timingRecording() { return timing; }
    // Ends the gesture under way and lets the mouse go, as every modal question does
    // first so that it can take clicks.
    void endGesture() { pointerGestures.endGesture(); }
    // A drag, a wire or a rubber band under way.
    bool inGesture() const { return pointerGestures.inGesture(); }

    // Running. A paused window's timer is stopped.
    bool isPaused() const { return paused != 0; }
    void setPaused(bool pause);
    // One step of the circuit, drawn at once; then stepped() is emitted.
    void advance();
    // Circuit > Speed: steps a second while running, or StepPacer::kMaximum; each window's
    // own, 100 at first.
    int speed() const { return pacer.speed(); }
    void setSpeed(int stepsPerSecond);
    // How many windows run at Maximum now; they share each turn of the event loop.
    static int windowsRunningAtMaximum() { return windowsAtMaximum; }
    // Steps a second lately while running; 0 while paused or just started.
    double stepRate() const { return paused ? 0 : pacer.rate(); }
    // Pauses and puts every element back to its starting state.
    void resetCircuit();
    // Steps until a step changes no level, or until it is clear that none will (see
    // Settler), counting and drawing the steps as Step does.
    Settler::Outcome settle();
    // Steps since the window was opened or last reset.
    uint64_t stepCount() const { return simulation.stepCount(); }
    // The last status text a circuit command gave this window; empty before the first.
    const QString& statusText() const { return lastStatusText; }
    void setStatusText(const QString& text) { lastStatusText = text; }
    // One tick of the window's timer unless paused: at a fixed speed the steps due, then
    // the picture drawn over if a frame is due; at Maximum either that frame or a slice of
    // steps.
    void EvTimer();
    // For tests: each window has a timer id of its own; ids are never given back.
    int16_t timerId() const { return TimerID; }
    // The simulation, for front ends that follow it (e.g. listen to its steps).
    Simulation& circuitSimulation() { return simulation; }

    // Edits, each one undoable command: the lights settle and the window repaints once
    // after it. The plain Add puts the element at the top-left corner of the view. Add
    // refuses, with a message, an element past the most a file can number (null then).
    Primitive* AddElement(primID kind);
    Primitive* AddElement(primID kind, TPoint at);
    void setClockRate(Primitive* clock, int rate);
    // Sets, changes or, for an empty text, removes the element's label; text that cannot
    // be a label (see label_rules) changes nothing.
    void setLabel(Primitive* element, const QString& text);
    // Asks for the element's label in the label dialog and sets what the user confirms.
    void askLabel(Primitive* element);
    // Edit/Label: the label of the selected element, when exactly one is selected.
    void labelSelection();
    void nudgeSelection(int dx, int dy) { pointerGestures.nudge(dx, dy); }
    void deleteSelection();
    // For tests: the edits a wire and a drag make, without the mouse.
    void linkElements(Primitive* source, Primitive* target, Input input);
    void moveElement(Primitive* element, TPoint to);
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
    QString pasteText(const QString& text, const QString& commandName = EditName::tr("Paste"));
    // Pastes the clipboard; a refusal is shown to the user.
    void paste();
    void duplicateSelection();

    // Placing from the parts palette; placingEnded follows its end.
    void setPlacing(std::optional<primID> kind) { pointerGestures.setPlacing(kind); }
    std::optional<primID> placingKind() const { return pointerGestures.placingKind(); }

    // The view: zoom, scroll position and the picture. The zoom of each window is its own.
    CircuitView& view() { return circuitView; }
    const CircuitView& view() const { return circuitView; }
    void Redisplay() { circuitView.redisplay(); }
    void Repaint() { circuitView.repaint(); }
    void zoomIn() { circuitView.zoomIn(); }
    void zoomOut() { circuitView.zoomOut(); }
    void showActualSize() { circuitView.setZoom(1.0); }
    void fitCircuit() { circuitView.fitCircuit(); }

    // The mouse (points in circuit coordinates) and the element context menu. The
    // gestures themselves are shown for tests only.
    const CircuitGestures& gestures() const { return pointerGestures; }
    void EvLButtonDown(TPoint point) { pointerGestures.EvLButtonDown(point); }
    void EvMouseMove(TPoint point) { pointerGestures.EvMouseMove(point); }
    void EvLButtonUp(TPoint point) { pointerGestures.EvLButtonUp(point); }
    void EvLButtonDblClk(TPoint point) { pointerGestures.EvLButtonDblClk(point); }
    void EvRButtonDown(TPoint point) { pointerGestures.EvRButtonDown(point); }
    bool isDragging() const { return pointerGestures.isDragging(); }
    bool isLinking() const { return pointerGestures.isLinking(); }
    void CmDeleteGate();
    void CmChangeState();
    void CmSetData();
    void CmDLink1();
    void CmDLink2();
    void CmLabel();
    // Watch or Stop Watching: the element, or the selection when it is in one.
    void CmWatch();

signals:
    // The circuit was written to the file.
    void fileSaved(const QString& path);
    // A step was taken outside a run (Step, Settle) and drawn at once; a running window's
    // ticks draw theirs once a frame and say nothing.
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
    // The tool tip of the element under the pointer.
    bool viewportEvent(QEvent* event) override;
    QSize sizeHint() const override;

private:
    // What the gestures need of the window (TVexaChildEditing.cpp).
    Circuit& circuitToEdit() override { return cir; }
    Selection& selectionToEdit() override { return selected; }
    void push(std::unique_ptr<QUndoCommand> command) override;
    void place(primID kind, TPoint at) override { AddElement(kind, at); }
    void toggleSwitch(Primitive* element) override { hitSwitch(element); }
    void repaintCircuit() override { Repaint(); }
    void showMoved(std::span<const Primitive* const> moved) override {
        circuitView.showMoved(moved);
    }
    void showMarks() override { circuitView.showMarks(); }
    void drawOver(const std::function<void(TDC&)>& drawing) override;
    void drawOverElements(std::span<const Primitive* const> elements,
                          const std::function<void(TDC&)>& drawing) override;
    void announceEditState() override { emit editStateChanged(); }
    QPoint toViewport(TPoint point) const override { return circuitView.toViewport(point); }
    void showBand(QRect area) override;
    void hideBand() override;
    void holdPointer() override;
    void letPointerGo() override;
    void placingChanged(bool placing) override;
    void showElementMenu(TPoint at) override;
    // What the simulation tells the window.
    void afterStep(uint64_t step) override;
    void afterReset() override;
    void afterToggle(const Primitive& element) override;

    void InitVexaChild();
    // Reads `source` and shows it as the file at `shownPath`, saved there or not.
    FileResult load(const QString& source, const QString& shownPath, bool saved);
    static int64_t now();
    // Counts the window among those running at Maximum exactly while it is one of them.
    void shareMaximum();
    void stepAtMaximum();
    void stepAtSpeed();
    // The picture and the timing diagram brought up to the last step, from `start`.
    void drawFrame(int64_t start);
    bool saveTo(const QString& path);
    // The picture file and how to draw it, asked of the user, the file named after the
    // circuit's with `nameEnd`; empty when the user cancels.
    QString askPictureFile(const QString& nameEnd);
    bool confirmOverwrite();
    // After every change of the undo stack: forgets elements that left the circuit,
    // tells the simulation (which settles the lights), updates the modified marker and
    // repaints.
    void afterStackChange();
    // The command whose redo or undo changed the stack last, if one did.
    const QUndoCommand* commandJustRun() const;
    void selectionChanged();
    void runElementCommand(uint16_t commandId);
    void unlinkMenuElement(Input input);
    void refreshDiagram();

    Simulation simulation;
    Circuit& cir = simulation.circuit();
    // Told before the window, so that the diagram it refreshes reads the new step.
    TimingRecording timing{simulation};
    // Made when first shown; the dock that shows it may own it, and delete it first.
    QPointer<TimingDiagram> diagram;
    bool diagramWanted = false;
    Settler settler;
    int16_t paused = 1;
    RateBuffer options;
    // The timer id of the next window.
    static int16_t count;
    const int16_t TimerID;
    std::shared_ptr<FileChooser> fileChooser;
    // The last choices of how to draw an exported picture and a printout.
    picture_export::Options pictureOptions;
    picture_export::Options printOptions;
    QString fileName;
    DiskStamp diskStamp;
    QTimer timer;
    StepPacer pacer;
    // The windows running at Maximum, which share a slice of each turn of the event loop,
    // and whether this is one of them.
    static int windowsAtMaximum;
    bool sharesMaximum = false;
    // When a window at Maximum last finished drawing its picture.
    static int64_t frameAtMaximumEnded;
    // When this window's last frame at Maximum began, until its next tick: Qt paints the
    // frame in between (the viewport, the timing diagram), which the frame's cost includes.
    std::optional<int64_t> frameAtMaximumBegan;
    // While a tick steps: the picture is drawn once at its end, not after every step.
    bool inTick = false;
    QString lastStatusText;
    Selection selected;
    CircuitGestures pointerGestures;
    CircuitView circuitView;
    // The rubber band of a selection, made at its first use.
    QRubberBand* band = nullptr;
    AutoScroller autoScroller;
    // An Add appears drawn over the picture rather than repainted, so that what was drawn
    // on the picture before stays.
    bool drawOverAfterEdit = false;
    // The stack's index the picture last showed, to tell which command just ran.
    int shownStackIndex = 0;
    // After the circuit, so that the elements the commands hold go first.
    QUndoStack edits;
};
