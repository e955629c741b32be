// Mouse editing of a circuit window: dragging elements, drawing wires, and the element
// context menu with the commands it sends.

#include "TVexaChild.h"

#include "ClientSurface.h"
#include "QtPopupMenu.h"
#include "TRateDialog.h"
#include "draw/Pins.h"
#include "resources/CommandIds.h"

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
    EvMouseMove(toCircuit(event->position().toPoint()));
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
        if (curPrim->getPosition() != point)
            MarkModified();
        curPrim->move(point);
        Repaint();
        drawDraggedElement();
    } else if (linking) {
        Repaint();
        drawRubberBand(point);
    }
}

void TVexaChild::EvLButtonUp(TPoint) {
    if (!dragging)
        return;
    dragging = 0;
    releaseCapture();
    Repaint();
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
    const QPoint atPointer = viewport()->mapToGlobal(QPoint(point.x, point.y) - scrollOffset());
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
    MarkModified();
    Repaint();
}

void TVexaChild::CmChangeState() {
    curPrim->hit();
    Repaint();
}

void TVexaChild::CmSetData() {
    TRateDialog dialog(this, &options);
    options.fillForRate(curPrim->getRate());
    if (dialog.Execute() != QDialog::Accepted)
        return;
    const int16_t before = curPrim->getRate();
    curPrim->setRate(options.chosenRate());
    if (curPrim->getRate() != before)
        MarkModified();
}

void TVexaChild::CmDLink1() {
    curPrim->link_input1(nullptr);
    MarkModified();
    Repaint();
}

void TVexaChild::CmDLink2() {
    curPrim->link_input2(nullptr);
    MarkModified();
    Repaint();
}

void TVexaChild::completeWire(TPoint point) {
    linkToPrim = cir.find(point);
    if (linkToPrim) {
        Primitive* const oldLink1 = linkToPrim->getLink1();
        Primitive* const oldLink2 = linkToPrim->getLink2();
        if (static_cast<int16_t>(point.y - linkToPrim->getPosition().y) < kLowerHalf)
            linkToPrim->link_input1(curPrim);
        else
            linkToPrim->link_input2(curPrim);
        if (linkToPrim->getLink1() != oldLink1 || linkToPrim->getLink2() != oldLink2)
            MarkModified();
    }
    // An abandoned wire repaints too, so that its last rubber band does not stay behind.
    endGesture();
}

void TVexaChild::endGesture() {
    if (!dragging && !linking)
        return;
    dragging = 0;
    linking = 0;
    releaseCapture();
    Repaint();
}

void TVexaChild::drawDraggedElement() {
    ClientSurface surface(*this);
    surface.dc().SetROP2(RasterOp::NotXorPen);
    curPrim->display(surface.dc());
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
