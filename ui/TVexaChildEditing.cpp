// Mouse editing of a circuit window: dragging elements, drawing wires, and the element
// context menu with the commands it sends.

#include "TVexaChild.h"

#include "ClientSurface.h"
#include "QtPopupMenu.h"
#include "TRateDialog.h"
#include "draw/Display.h"
#include "draw/Pins.h"
#include "model/ElementCommands.h"

#include <QMenu>
#include <QMouseEvent>

namespace {

// A double-click this many rows or more below a target's top edge wires its second input.
constexpr int kLowerHalf = kIconSize / 2;

struct ElementCommand {
    uint16_t id;
    void (TVexaChild::*handler)();
};

constexpr ElementCommand kElementCommands[] = {
    {CM_DELETEGATE, &TVexaChild::CmDeleteGate}, {CM_CHANGESTATE, &TVexaChild::CmChangeState},
    {CM_SETDATA, &TVexaChild::CmSetData},       {CM_DLINK1, &TVexaChild::CmDLink1},
    {CM_DLINK2, &TVexaChild::CmDLink2},
};

} // namespace

void TVexaChild::mousePressEvent(QMouseEvent* event) {
    const TPoint point = toCircuit(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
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
    if (event->button() == Qt::LeftButton)
        EvLButtonDblClk(toCircuit(event->position().toPoint()));
}

void TVexaChild::EvLButtonDown(TPoint point) {
    if (dragging || linking)
        return;
    curPrim = cir.find(point);
    if (!curPrim)
        return;
    dragging = 1;
    captureMouse();
}

void TVexaChild::EvMouseMove(TPoint point) {
    if (dragging) {
        if (cir.move(curPrim, point))
            gestureEdited = true;
        Repaint();
        drawDraggedElement();
    } else if (linking) {
        Repaint();
        drawRubberBand(point);
    }
}

void TVexaChild::EvLButtonUp(TPoint) {
    if (dragging)
        endGesture();
}

void TVexaChild::EvLButtonDblClk(TPoint point) {
    if (linking) {
        completeWire(point);
        return;
    }
    curPrim = cir.find(point);
    if (curPrim) {
        linking = 1;
        captureMouse();
    } else {
        releaseCapture();
    }
}

// A right-click first ends any gesture, so that the menu's command and later clicks never
// work on a gesture's element that the menu may delete.
void TVexaChild::EvRButtonDown(TPoint point) {
    endGesture();
    curPrim = cir.find(point);
    if (!curPrim)
        return;
    QMenu menu(this);
    QtPopupMenu popup(menu);
    popup.AppendMenu(CM_DELETEGATE, "Delete Gate");
    curPrim->AddToMenu(&popup);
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
    if (linkToPrim == curPrim)
        linkToPrim = nullptr;
    cir.remove(curPrim);
    curPrim = nullptr;
    finishEdit();
}

void TVexaChild::CmChangeState() {
    hitSwitch(curPrim);
}

void TVexaChild::CmSetData() {
    TRateDialog dialog(this, &options);
    options.fillForRate(curPrim->getRate());
    if (dialog.Execute() != QDialog::Accepted)
        return;
    if (cir.setRate(curPrim, options.chosenRate()))
        finishEdit();
}

void TVexaChild::CmDLink1() {
    unlinkMenuElement(Input::One);
}

void TVexaChild::CmDLink2() {
    unlinkMenuElement(Input::Two);
}

void TVexaChild::unlinkMenuElement(Input input) {
    cir.link(curPrim, input, nullptr);
    finishEdit();
}

void TVexaChild::completeWire(TPoint point) {
    linkToPrim = cir.find(point);
    if (linkToPrim) {
        const bool upperHalf =
            static_cast<int16_t>(point.y - linkToPrim->getPosition().y) < kLowerHalf;
        if (cir.link(linkToPrim, upperHalf ? Input::One : Input::Two, curPrim))
            gestureEdited = true;
    }
    // An abandoned wire repaints too, so that its last rubber band does not stay behind.
    endGesture();
}

// A gesture that changed the circuit ends as one edit.
void TVexaChild::endGesture() {
    if (!dragging && !linking)
        return;
    dragging = 0;
    linking = 0;
    autoScroller.stop();
    releaseCapture();
    if (gestureEdited)
        finishEdit();
    else
        Repaint();
    gestureEdited = false;
}

void TVexaChild::drawDraggedElement() {
    ClientSurface surface(*this);
    surface.dc().SetROP2(RasterOp::NotXorPen);
    display(*curPrim, surface.dc());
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
