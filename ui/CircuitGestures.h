#pragma once

#include "GestureHost.h"
#include "Selection.h"

#include <QTimer>
#include <optional>
#include <vector>

// The mouse and keyboard gestures of a circuit window: a press that selects, a drag, the
// rubber band of a selection, a wire, placing from the parts palette, the click that
// toggles a SWITCH and nudging with the arrow keys. Points are in circuit coordinates.
//
// A drag moves its elements as the pointer goes and ends as one edit; a wire changes
// nothing until its closing double-click, which wires it as one edit. A gesture that
// changed nothing pushes nothing.
class CircuitGestures {
public:
    explicit CircuitGestures(GestureHost& host);
    CircuitGestures(const CircuitGestures&) = delete;
    CircuitGestures& operator=(const CircuitGestures&) = delete;

    // The mouse, as the window receives it: which handler below a press or a double-click
    // goes to.
    void press(TPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void doubleClick(TPoint point, Qt::MouseButton button);
    // Escape, and the arrows while something is selected; false for a key left to others.
    bool key(int key, Qt::KeyboardModifiers modifiers);

    void EvLButtonDown(TPoint point);
    // Shift- or Ctrl-click: one element in or out of the selection; on empty space a
    // rubber band that adds what it touches.
    void EvLButtonDownAdding(TPoint point);
    void EvMouseMove(TPoint point);
    void EvLButtonUp(TPoint point);
    void EvLButtonDblClk(TPoint point);
    void EvRButtonDown(TPoint point);

    // Moves the selection by (dx, dy); nudges in a row undo as one.
    void nudge(int dx, int dy);
    // Placing from the parts palette: the next left press adds an element of the kind
    // there. Escape and a right click cancel.
    void setPlacing(std::optional<primID> kind);
    std::optional<primID> placingKind() const { return placing; }
    // Ends a drag, a wire or a rubber band under way and lets the pointer go. A drag that
    // moved ends as one edit.
    void endGesture();
    // Forgets elements that left the circuit, after an undo or a delete.
    void forgetElementsGone(const Circuit& circuit);

    // The gesture under way: at most one of the two.
    bool isDragging() const { return dragging != 0; }
    bool isLinking() const { return linking != 0; }
    // A drag, a wire or a rubber band under way.
    bool inGesture() const { return dragging || linking || bandOrigin; }
    // The dragged element, the source of a wire, or the element of the context menu; null
    // when there is none, and never an element that has left the circuit.
    Primitive* element() const { return curPrim; }
    // For tests: the target of the last completed wire.
    const Primitive* lastWireTarget() const { return linkToPrim; }
    // While wiring: the element and input a double-click at the pointer would wire.
    struct InputPin {
        const Primitive* element;
        Input input;
    };
    std::optional<InputPin> pinUnderPointer() const;

private:
    // Ends any gesture as endGesture does, with the edit the gesture made.
    void endGestureWith(std::unique_ptr<QUndoCommand> edit);
    void startDrag();
    // Returns the elements that moved.
    std::span<const Primitive* const> dragTo(TPoint point);
    std::unique_ptr<QUndoCommand> dragEdit() const;
    void drawDraggedElements();
    void startBand(TPoint point);
    void bandTo(TPoint point);
    void drawWireToPointer(TPoint point);
    void completeWire(TPoint point);
    void placeAt(TPoint point);
    void toggleClickedSwitch(Primitive* element);
    void takeBackSwitchClick(TPoint point);
    void selectionChanged();

    GestureHost& host;
    int16_t dragging = 0;
    int16_t linking = 0;
    Primitive* curPrim = nullptr;
    Primitive* linkToPrim = nullptr;
    // The elements a drag moves, where each started, and whether it moved them yet.
    struct Dragged {
        Primitive* element;
        TPoint start;
    };
    std::vector<Dragged> dragged;
    // The elements the last move of a drag moved, and those it drags; kept so that a move
    // does not allocate the lists anew.
    std::vector<const Primitive*> movedNow;
    std::vector<const Primitive*> draggedElements;
    TPoint grabStart;
    bool dragMoved = false;
    // The rubber band of a selection on empty space: its fixed corner, and what was
    // selected before it, which it adds to.
    std::optional<TPoint> bandOrigin;
    Selection selectedBeforeBand;
    // The last pointer position while a wire is drawn.
    TPoint wirePointer;
    // A SWITCH clicked without moving toggles at once; until the double-click time has
    // passed, a double-click on it toggles it back and starts a wire.
    QTimer switchClick;
    Primitive* clickedSwitch = nullptr;
    std::optional<primID> placing;
    // The press that placed a part; the double-click it may begin places nothing more.
    bool pressPlaced = false;
};
