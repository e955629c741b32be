#include "CircuitGestures.h"

#include "EditCommands.h"
#include "draw/Display.h"
#include "draw/Pins.h"
#include "model/ElementKinds.h"

#include <QApplication>
#include <utility>

namespace {

// A double-click this many rows or more below a target's top edge wires its second input.
constexpr int kLowerHalf = kIconSize / 2;
constexpr int kLongNudge = 10;

// The input a double-click at the point names: input 1 on the upper half of the icon,
// input 2 on the lower half.
Input inputAt(const Primitive& target, TPoint point) {
    const bool upperHalf = static_cast<int16_t>(point.y - target.getPosition().y) < kLowerHalf;
    return upperHalf ? Input::One : Input::Two;
}

std::optional<QPoint> arrowDirection(int key) {
    switch (key) {
    case Qt::Key_Left:
        return QPoint(-1, 0);
    case Qt::Key_Right:
        return QPoint(1, 0);
    case Qt::Key_Up:
        return QPoint(0, -1);
    case Qt::Key_Down:
        return QPoint(0, 1);
    default:
        return std::nullopt;
    }
}

bool addsToSelection(Qt::KeyboardModifiers modifiers) {
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

} // namespace

CircuitGestures::CircuitGestures(GestureHost& h) : host(h) {
    switchClick.setSingleShot(true);
    QObject::connect(&switchClick, &QTimer::timeout, [this] { clickedSwitch = nullptr; });
}

void CircuitGestures::press(TPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    pressPlaced = false;
    if (button == Qt::LeftButton && placing)
        placeAt(point);
    else if (button == Qt::LeftButton && addsToSelection(modifiers))
        EvLButtonDownAdding(point);
    else if (button == Qt::LeftButton)
        EvLButtonDown(point);
    else if (button == Qt::RightButton)
        EvRButtonDown(point);
}

// Qt sends the second press of a double-click as this alone; other buttons' double-clicks
// mean nothing here.
void CircuitGestures::doubleClick(TPoint point, Qt::MouseButton button) {
    if (std::exchange(pressPlaced, false))
        return;
    if (button == Qt::LeftButton)
        EvLButtonDblClk(point);
}

bool CircuitGestures::key(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Escape) {
        if (placing)
            setPlacing(std::nullopt);
        else
            endGesture();
        return true;
    }
    const std::optional<QPoint> direction = arrowDirection(key);
    if (!direction || host.selectionToEdit().isEmpty() || dragging || linking)
        return false;
    const int step = modifiers & Qt::ShiftModifier ? kLongNudge : 1;
    nudge(direction->x() * step, direction->y() * step);
    return true;
}

// A press on an element that is not part of a larger selection selects it alone and
// drags it; on one that is, it drags the whole selection.
void CircuitGestures::EvLButtonDown(TPoint point) {
    if (dragging || linking)
        return;
    Selection& selected = host.selectionToEdit();
    curPrim = host.circuitToEdit().find(point);
    if (!curPrim) {
        selected.clear();
        startBand(point);
        selectionChanged();
        return;
    }
    if (!selected.contains(curPrim)) {
        selected.setTo({curPrim});
        selectionChanged();
    }
    startDrag();
}

void CircuitGestures::EvLButtonDownAdding(TPoint point) {
    if (dragging || linking)
        return;
    if (Primitive* element = host.circuitToEdit().find(point)) {
        host.selectionToEdit().toggle(element);
        selectionChanged();
        return;
    }
    startBand(point);
}

void CircuitGestures::EvMouseMove(TPoint point) {
    if (dragging) {
        host.showMoved(dragTo(point));
        drawDraggedElements();
    } else if (linking) {
        wirePointer = point;
        host.repaintCircuit();
        drawWireToPointer(point);
    } else if (bandOrigin) {
        bandTo(point);
    }
}

// Releasing the button ends a drag or a rubber band, never a wire.
void CircuitGestures::EvLButtonUp(TPoint) {
    if (!dragging && !bandOrigin)
        return;
    if (dragging && !dragMoved && curPrim->getID() == pSWITCH && dragged.size() == 1)
        toggleClickedSwitch(curPrim);
    endGesture();
}

// A click acts at once; should it turn out to be the first of a double-click, which starts
// a wire, the double-click takes the toggle back.
void CircuitGestures::toggleClickedSwitch(Primitive* element) {
    host.toggleSwitch(element);
    clickedSwitch = element;
    switchClick.start(QApplication::doubleClickInterval());
}

void CircuitGestures::takeBackSwitchClick(TPoint point) {
    if (switchClick.isActive() && clickedSwitch &&
        host.circuitToEdit().find(point) == clickedSwitch)
        host.toggleSwitch(clickedSwitch);
    switchClick.stop();
    clickedSwitch = nullptr;
}

void CircuitGestures::EvLButtonDblClk(TPoint point) {
    takeBackSwitchClick(point);
    if (linking) {
        completeWire(point);
        return;
    }
    curPrim = host.circuitToEdit().find(point);
    if (curPrim) {
        linking = 1;
        wirePointer = point;
        host.holdPointer();
    } else {
        host.letPointerGo();
    }
}

// A right-click first ends any gesture, so that the menu's command and later clicks never
// work on a gesture's element that the menu may delete. While placing it only cancels.
void CircuitGestures::EvRButtonDown(TPoint point) {
    if (placing) {
        setPlacing(std::nullopt);
        return;
    }
    endGesture();
    curPrim = host.circuitToEdit().find(point);
    if (curPrim)
        host.showElementMenu(point);
}

void CircuitGestures::nudge(int dx, int dy) {
    Circuit& circuit = host.circuitToEdit();
    const std::vector<Primitive*> elements = host.selectionToEdit().inOrder(circuit);
    GroupMove group;
    for (const Primitive* element : elements)
        group.include(element->getPosition());
    const TSize shift = group.limit({dx, dy});
    std::vector<MoveElements::Motion> motions;
    for (Primitive* element : elements)
        motions.push_back({element, element->getPosition(), element->getPosition() + shift});
    if (shift != TSize{})
        host.push(
            std::make_unique<MoveElements>(circuit, std::move(motions), MoveElements::By::Nudge));
}

std::optional<CircuitGestures::InputPin> CircuitGestures::pinUnderPointer() const {
    if (!linking)
        return std::nullopt;
    const Primitive* target = host.circuitToEdit().find(wirePointer);
    if (!target)
        return std::nullopt;
    const int inputs = kindOf(target->getID()).inputs;
    if (inputs == 0)
        return std::nullopt;
    return InputPin{target, inputs == 1 ? Input::One : inputAt(*target, wirePointer)};
}

void CircuitGestures::completeWire(TPoint point) {
    Circuit& circuit = host.circuitToEdit();
    linkToPrim = circuit.find(point);
    std::unique_ptr<QUndoCommand> wired;
    if (linkToPrim)
        wired = linkNow(circuit, linkToPrim, inputAt(*linkToPrim, point), curPrim,
                        EditName::tr("Wire"));
    // An abandoned wire repaints too, so that its last line to the pointer does not stay.
    endGestureWith(std::move(wired));
}

void CircuitGestures::startDrag() {
    const Selection& selected = host.selectionToEdit();
    dragged.clear();
    const bool wholeSelection = selected.contains(curPrim) && selected.size() > 1;
    for (Primitive* element :
         wholeSelection ? selected.inOrder(host.circuitToEdit()) : std::vector{curPrim})
        dragged.push_back({element, element->getPosition()});
    grabStart = curPrim->getPosition();
    dragMoved = false;
    dragging = 1;
    host.holdPointer();
}

// The grabbed element's top-left corner goes to the pointer; the rest of the selection
// keeps its place around it. The whole selection stops at the edge of the coordinates.
std::span<const Primitive* const> CircuitGestures::dragTo(TPoint point) {
    GroupMove group;
    for (const Dragged& d : dragged)
        group.include(d.start);
    const TSize shift = group.limit({point.x - grabStart.x, point.y - grabStart.y});
    movedNow.clear();
    for (const Dragged& d : dragged) {
        if (host.circuitToEdit().move(d.element, d.start + shift)) {
            dragMoved = true;
            movedNow.push_back(d.element);
        }
    }
    return movedNow;
}

// The drag as one edit; none when it brought everything back where it started.
std::unique_ptr<QUndoCommand> CircuitGestures::dragEdit() const {
    std::vector<MoveElements::Motion> motions;
    bool moved = false;
    for (const Dragged& d : dragged) {
        motions.push_back({d.element, d.start, d.element->getPosition()});
        moved = moved || d.start != d.element->getPosition();
    }
    if (!moved)
        return nullptr;
    return std::make_unique<MoveElements>(host.circuitToEdit(), std::move(motions),
                                          MoveElements::By::Drag);
}

// The dragged elements drawn a second time, through a NOT-XOR surface.
void CircuitGestures::drawDraggedElements() {
    draggedElements.clear();
    for (const Dragged& d : dragged)
        draggedElements.push_back(d.element);
    host.drawOverElements(draggedElements, [this](TDC& dc) {
        dc.SetROP2(RasterOp::NotXorPen);
        for (const Dragged& d : dragged)
            display(*d.element, dc);
    });
}

// The line runs from the pointer to the source's output pin, where its wires start.
void CircuitGestures::drawWireToPointer(TPoint point) {
    host.drawOver([this, point](TDC& dc) {
        dc.MoveTo(point);
        dc.LineTo(curPrim->getPosition() + kOutputPin);
    });
}

void CircuitGestures::startBand(TPoint point) {
    bandOrigin = point;
    selectedBeforeBand = host.selectionToEdit();
    host.holdPointer();
}

// The selection follows the band as it is drawn; the commands hear of it when it ends.
void CircuitGestures::bandTo(TPoint point) {
    host.showBand(QRect(host.toViewport(*bandOrigin), host.toViewport(point)).normalized());
    Selection& selected = host.selectionToEdit();
    selected = selectedBeforeBand;
    selected.addTouched(
        host.circuitToEdit(),
        QRect(QPoint(bandOrigin->x, bandOrigin->y), QPoint(point.x, point.y)).normalized());
    host.showMarks();
}

void CircuitGestures::setPlacing(std::optional<primID> kind) {
    endGesture();
    const bool changes = placing.has_value() != kind.has_value();
    placing = kind;
    if (changes)
        host.placingChanged(kind.has_value());
}

void CircuitGestures::placeAt(TPoint point) {
    const primID kind = *placing;
    setPlacing(std::nullopt);
    host.place(kind, point);
    pressPlaced = true;
}

void CircuitGestures::selectionChanged() {
    host.showMarks();
    host.announceEditState();
}

void CircuitGestures::endGesture() {
    endGestureWith(nullptr);
}

// A gesture that changed the circuit ends as one edit.
void CircuitGestures::endGestureWith(std::unique_ptr<QUndoCommand> edit) {
    if (bandOrigin) {
        bandOrigin.reset();
        host.hideBand();
        host.letPointerGo();
        host.announceEditState();
    }
    if (!dragging && !linking)
        return;
    if (dragging && dragMoved)
        edit = dragEdit();
    dragging = 0;
    linking = 0;
    dragged.clear();
    host.letPointerGo();
    if (edit)
        host.push(std::move(edit));
    else
        host.showMarks();
}

void CircuitGestures::forgetElementsGone(const Circuit& circuit) {
    for (Primitive** named : {&curPrim, &linkToPrim, &clickedSwitch}) {
        if (*named && circuit.findpointer(*named) == 0)
            *named = nullptr;
    }
}
