#pragma once

#include "model/Circuit.h"
#include "platform/TDC.h"

#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <span>

class QUndoCommand;
class Selection;

// What the mouse gestures of a circuit window need of the window. Narrow on purpose, so
// that the gestures can be driven and watched without a widget.
class GestureHost {
public:
    virtual ~GestureHost() = default;

    // A drag moves elements of this circuit as the pointer goes.
    virtual Circuit& circuitToEdit() = 0;
    virtual Selection& selectionToEdit() = 0;
    // Makes the edit one command on the window's undo stack.
    virtual void push(std::unique_ptr<QUndoCommand> edit) = 0;
    // Adds an element as the Add commands do, as one command.
    virtual void place(primID kind, TPoint at) = 0;
    // Toggles a SWITCH: simulation, not an edit.
    virtual void toggleSwitch(Primitive* element) = 0;
    // Erases the picture and paints the circuit and its selection again.
    virtual void repaintCircuit() = 0;
    // The elements moved (nothing else changed since the picture was drawn): shows them
    // where they are now, with the selection, and takes away what was drawn over the picture.
    virtual void showMoved(std::span<const Primitive* const> moved) = 0;
    // The selection or the input a wire would reach changed: shows their marks anew, and
    // takes away what was drawn over the picture.
    virtual void showMarks() = 0;
    // Draws over the picture, in circuit coordinates, until the next repaint.
    virtual void drawOver(const std::function<void(TDC&)>& drawing) = 0;
    // The same, drawing only where the elements' icons, labels and input wires lie.
    virtual void drawOverElements(std::span<const Primitive* const> elements,
                                  const std::function<void(TDC&)>& drawing) = 0;
    // The selection settled: what the edit commands can do may have changed.
    virtual void announceEditState() = 0;
    virtual QPoint toViewport(TPoint point) const = 0;
    // The rubber band of a selection, in viewport coordinates.
    virtual void showBand(QRect area) = 0;
    virtual void hideBand() = 0;
    // While held, moves and clicks outside the window reach the gesture, and so do moves
    // with no button held (a wire is drawn with none).
    virtual void holdPointer() = 0;
    virtual void letPointerGo() = 0;
    // Placing from the palette began or ended.
    virtual void placingChanged(bool placing) = 0;
    // The context menu of the element the gesture names, at the point.
    virtual void showElementMenu(TPoint at) = 0;
};
