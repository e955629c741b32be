// Mouse and keyboard editing of a circuit window: selecting, dragging elements, drawing
// wires, placing from the palette, nudging, and the element context menu with the
// commands it sends.

#include "TVexaChild.h"

#include "ClientSurface.h"
#include "EditCommands.h"
#include "QtPopupMenu.h"
#include "TRateDialog.h"
#include "draw/Display.h"
#include "draw/Pins.h"
#include "model/ElementCommands.h"
#include "model/ElementKinds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <utility>

namespace {

// A double-click this many rows or more below a target's top edge wires its second input.
constexpr int kLowerHalf = kIconSize / 2;
constexpr int kLongNudge = 10;

struct ElementCommand {
    uint16_t id;
    void (TVexaChild::*handler)();
};

constexpr ElementCommand kElementCommands[] = {
    {CM_DELETEGATE, &TVexaChild::CmDeleteGate}, {CM_CHANGESTATE, &TVexaChild::CmChangeState},
    {CM_SETDATA, &TVexaChild::CmSetData},       {CM_DLINK1, &TVexaChild::CmDLink1},
    {CM_DLINK2, &TVexaChild::CmDLink2},         {CM_LABEL, &TVexaChild::CmLabel},
};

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

void TVexaChild::mousePressEvent(QMouseEvent* event) {
    const TPoint point = toCircuit(event->position().toPoint());
    pressPlaced = false;
    if (event->button() == Qt::LeftButton && placing)
        placeAt(point);
    else if (event->button() == Qt::LeftButton && addsToSelection(event->modifiers()))
        EvLButtonDownAdding(point);
    else if (event->button() == Qt::LeftButton)
        EvLButtonDown(point);
    else if (event->button() == Qt::RightButton)
        EvRButtonDown(point);
}

void TVexaChild::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pointer = event->position().toPoint();
    if (dragging || linking)
        autoScroller.follow(pointer);
    EvMouseMove(toCircuit(pointer));
}

void TVexaChild::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        EvLButtonUp(toCircuit(event->position().toPoint()));
}

// Qt, like the platform before it, sends the second press of a double-click as this event
// alone; other buttons' double-clicks mean nothing here.
void TVexaChild::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click that placed a part with its first press places nothing more.
    if (std::exchange(pressPlaced, false))
        return;
    if (event->button() == Qt::LeftButton)
        EvLButtonDblClk(toCircuit(event->position().toPoint()));
}

// Arrows nudge the selection; without one they scroll, as in any view.
void TVexaChild::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (placing)
            setPlacing(std::nullopt);
        else
            endGesture();
        return;
    }
    const std::optional<QPoint> direction = arrowDirection(event->key());
    if (direction && !selected.isEmpty() && !dragging && !linking) {
        const int step = event->modifiers() & Qt::ShiftModifier ? kLongNudge : 1;
        nudgeSelection(direction->x() * step, direction->y() * step);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// A press on an element that is not part of a larger selection selects it alone and
// drags it as it always did; on one that is, it drags the whole selection.
void TVexaChild::EvLButtonDown(TPoint point) {
    if (dragging || linking)
        return;
    curPrim = cir.find(point);
    if (!curPrim) {
        selected.clear();
        startBand(point);
        selectionChanged();
        return;
    }
    if (!selected.contains(curPrim))
        select({curPrim});
    startDrag();
}

void TVexaChild::EvLButtonDownAdding(TPoint point) {
    if (dragging || linking)
        return;
    if (Primitive* element = cir.find(point)) {
        selected.toggle(element);
        selectionChanged();
        return;
    }
    startBand(point);
}

void TVexaChild::EvMouseMove(TPoint point) {
    if (dragging) {
        dragTo(point);
        Repaint();
        drawDraggedElements();
    } else if (linking) {
        wirePointer = point;
        Repaint();
        drawRubberBand(point);
    } else if (bandOrigin) {
        bandTo(point);
    }
}

// Releasing the button ends a drag or a rubber band, never a wire.
void TVexaChild::EvLButtonUp(TPoint) {
    if (!dragging && !bandOrigin)
        return;
    if (dragging && !dragMoved && curPrim->getID() == pSWITCH && dragged.size() == 1) {
        clickedSwitch = curPrim;
        switchClick.start(QApplication::doubleClickInterval());
    }
    endGesture();
}

void TVexaChild::EvLButtonDblClk(TPoint point) {
    switchClick.stop();
    clickedSwitch = nullptr;
    if (linking) {
        completeWire(point);
        return;
    }
    curPrim = cir.find(point);
    if (curPrim) {
        linking = 1;
        wirePointer = point;
        captureMouse();
    } else {
        releaseCapture();
    }
}

// A right-click first ends any gesture, so that the menu's command and later clicks never
// work on a gesture's element that the menu may delete. While placing it only cancels.
void TVexaChild::EvRButtonDown(TPoint point) {
    if (placing) {
        setPlacing(std::nullopt);
        return;
    }
    endGesture();
    curPrim = cir.find(point);
    if (!curPrim)
        return;
    QMenu menu(this);
    QtPopupMenu popup(menu);
    popup.AppendMenu(CM_DELETEGATE, "Delete Gate");
    curPrim->AddToMenu(&popup);
    popup.AppendMenu(CM_LABEL, "Label...");
    const QPoint atPointer = viewport()->mapToGlobal(toViewport(point));
    if (const auto chosen = QtPopupMenu::commandOf(menu.exec(atPointer)))
        runElementCommand(*chosen);
}

void TVexaChild::runElementCommand(uint16_t commandId) {
    for (const ElementCommand& command : kElementCommands) {
        if (command.id == commandId && curPrim)
            (this->*command.handler)();
    }
}

void TVexaChild::CmDeleteGate() {
    Primitive* gone = curPrim;
    curPrim = nullptr;
    push(std::make_unique<RemoveElements>(cir, std::vector<Primitive*>{gone},
                                          QStringLiteral("Delete Gate")));
}

void TVexaChild::CmChangeState() {
    hitSwitch(curPrim);
}

void TVexaChild::CmSetData() {
    TRateDialog dialog(this, &options);
    options.fillForRate(curPrim->getRate());
    if (dialog.Execute() == QDialog::Accepted)
        setClockRate(curPrim, options.chosenRate());
}

void TVexaChild::CmLabel() {
    askLabel(curPrim);
}

void TVexaChild::CmDLink1() {
    unlinkMenuElement(Input::One);
}

void TVexaChild::CmDLink2() {
    unlinkMenuElement(Input::Two);
}

// Named as the menu entry that sends it.
void TVexaChild::unlinkMenuElement(Input input) {
    const bool single = kindOf(curPrim->getID()).inputs == 1;
    const QString name = single                ? QStringLiteral("Remove Link")
                         : input == Input::One ? QStringLiteral("Remove Top Link")
                                               : QStringLiteral("Remove Bottom Link");
    push(linkNow(cir, curPrim, input, nullptr, name));
}

std::optional<TVexaChild::InputPin> TVexaChild::pinUnderPointer() const {
    if (!linking)
        return std::nullopt;
    const Primitive* target = cir.find(wirePointer);
    if (!target)
        return std::nullopt;
    const int inputs = kindOf(target->getID()).inputs;
    if (inputs == 0)
        return std::nullopt;
    return InputPin{target, inputs == 1 ? Input::One : inputAt(*target, wirePointer)};
}

void TVexaChild::completeWire(TPoint point) {
    linkToPrim = cir.find(point);
    std::unique_ptr<QUndoCommand> wired;
    if (linkToPrim)
        wired =
            linkNow(cir, linkToPrim, inputAt(*linkToPrim, point), curPrim, QStringLiteral("Wire"));
    // An abandoned wire repaints too, so that its last rubber band does not stay behind.
    endGestureWith(std::move(wired));
}

void TVexaChild::startDrag() {
    dragged.clear();
    const bool wholeSelection = selected.contains(curPrim) && selected.size() > 1;
    for (Primitive* element : wholeSelection ? selected.inOrder(cir) : std::vector{curPrim})
        dragged.push_back({element, element->getPosition()});
    grabStart = curPrim->getPosition();
    dragMoved = false;
    dragging = 1;
    captureMouse();
}

// The grabbed element's top-left corner goes to the pointer, as a single drag always
// did; the rest of the selection keeps its place around it.
void TVexaChild::dragTo(TPoint point) {
    const int dx = point.x - grabStart.x;
    const int dy = point.y - grabStart.y;
    for (const Dragged& d : dragged) {
        if (cir.move(d.element, TPoint::fromInts(d.start.x + dx, d.start.y + dy)))
            dragMoved = true;
    }
}

void TVexaChild::startBand(TPoint point) {
    bandOrigin = point;
    selectedBeforeBand = selected;
    if (!band)
        band = new QRubberBand(QRubberBand::Rectangle, viewport());
    captureMouse();
}

// The selection follows the band as it is drawn.
void TVexaChild::bandTo(TPoint point) {
    band->setGeometry(QRect(toViewport(*bandOrigin), toViewport(point)).normalized());
    band->show();
    selected = selectedBeforeBand;
    selected.addTouched(
        cir, QRect(QPoint(bandOrigin->x, bandOrigin->y), QPoint(point.x, point.y)).normalized());
    // The commands hear of the new selection when the band ends.
    Repaint();
}

void TVexaChild::setPlacing(std::optional<primID> kind) {
    endGesture();
    const bool ended = placing && !kind;
    placing = kind;
    if (kind)
        viewport()->setCursor(Qt::CrossCursor);
    else
        viewport()->unsetCursor();
    if (ended)
        emit placingEnded();
}

void TVexaChild::placeAt(TPoint point) {
    const primID kind = *placing;
    setPlacing(std::nullopt);
    AddElement(kind, point);
    pressPlaced = true;
}

void TVexaChild::clickedSwitchTimedOut() {
    if (clickedSwitch)
        hitSwitch(clickedSwitch);
    clickedSwitch = nullptr;
}

void TVexaChild::endGesture() {
    endGestureWith(nullptr);
}

// A gesture that changed the circuit ends as one edit.
void TVexaChild::endGestureWith(std::unique_ptr<QUndoCommand> edit) {
    if (bandOrigin) {
        bandOrigin.reset();
        band->hide();
        releaseCapture();
        emit editStateChanged();
    }
    if (!dragging && !linking)
        return;
    if (dragging && dragMoved)
        edit = dragEdit();
    dragging = 0;
    linking = 0;
    autoScroller.stop();
    dragged.clear();
    releaseCapture();
    if (edit)
        push(std::move(edit));
    else
        Repaint();
}

// The drag as one edit; none when it brought everything back where it started.
std::unique_ptr<QUndoCommand> TVexaChild::dragEdit() {
    std::vector<MoveElements::Step> steps;
    bool moved = false;
    for (const Dragged& d : dragged) {
        steps.push_back({d.element, d.start, d.element->getPosition()});
        moved = moved || d.start != d.element->getPosition();
    }
    if (!moved)
        return nullptr;
    return std::make_unique<MoveElements>(cir, std::move(steps), MoveElements::Kind::Drag);
}

// The dragged elements drawn a second time, through a NOT-XOR surface.
void TVexaChild::drawDraggedElements() {
    ClientSurface surface(*this);
    surface.dc().SetROP2(RasterOp::NotXorPen);
    for (const Dragged& d : dragged)
        display(*d.element, surface.dc());
}

// The line runs from the pointer to the source's output pin, where its wires start.
void TVexaChild::drawRubberBand(TPoint point) {
    ClientSurface surface(*this);
    surface.dc().MoveTo(point);
    surface.dc().LineTo(curPrim->getPosition() + kOutputPin);
}

void TVexaChild::captureMouse() {
    viewport()->setMouseTracking(true);
    viewport()->grabMouse();
}

void TVexaChild::releaseCapture() {
    viewport()->setMouseTracking(false);
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
}
