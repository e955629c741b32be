// The mouse and the keys of a circuit window, handed to its gestures; what the gestures
// need of the window; and the element context menu with the commands it sends.

#include "TVexaChild.h"

#include "ClientSurface.h"
#include "EditCommands.h"
#include "ElementDescriptions.h"
#include "QtPopupMenu.h"
#include "TRateDialog.h"
#include "model/ElementCommands.h"
#include "model/ElementKinds.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QToolTip>

namespace {

// A row ties the id a menu entry sends to the member function that carries it out.
struct ElementCommand {
    uint16_t id;
    void (TVexaChild::*handler)();
};

// An id without a row here does nothing when chosen, since runElementCommand finds no match for
// it, so a new menu entry needs its row as well.
constexpr ElementCommand kElementCommands[] = {
    {CM_DELETEGATE, &TVexaChild::CmDeleteGate}, {CM_CHANGESTATE, &TVexaChild::CmChangeState},
    {CM_SETDATA, &TVexaChild::CmSetData},       {CM_DLINK1, &TVexaChild::CmDLink1},
    {CM_DLINK2, &TVexaChild::CmDLink2},         {CM_LABEL, &TVexaChild::CmLabel},
    {CM_WATCH, &TVexaChild::CmWatch},
};

} // namespace

// Every button is handed on, with its modifiers, while a release is handed on for the left button
// only.
void TVexaChild::mousePressEvent(QMouseEvent* event) {
    pointerGestures.press(circuitView.toCircuit(event->position().toPoint()), event->button(),
                          event->modifiers());
}

void TVexaChild::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pointer = event->position().toPoint();
    // The scroller takes the pointer in viewport coordinates and follows it only during a drag or
    // a wire; the gesture gets the same point in circuit coordinates.
    if (isDragging() || isLinking())
        autoScroller.follow(pointer);
    EvMouseMove(circuitView.toCircuit(pointer));
}

void TVexaChild::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        EvLButtonUp(circuitView.toCircuit(event->position().toPoint()));
}

void TVexaChild::mouseDoubleClickEvent(QMouseEvent* event) {
    pointerGestures.doubleClick(circuitView.toCircuit(event->position().toPoint()),
                                event->button());
}

// Arrows nudge the selection; without one they scroll, as in any view. Home goes to the
// circuit's top-left corner.
void TVexaChild::keyPressEvent(QKeyEvent* event) {
    // Only a bare Home matches. With Shift or Control held it goes to the gestures like any other
    // key, and what they do not take reaches the base class, which scrolls.
    if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier)
        circuitView.scrollToCircuitStart();
    else if (!pointerGestures.key(event->key(), event->modifiers()))
        QAbstractScrollArea::keyPressEvent(event);
}

bool TVexaChild::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    // The tip is looked up at each request, so it describes the element as it is now, at the
    // window's present speed. Over empty space a tip still showing from an element is taken down.
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const Primitive* element = cir.find(circuitView.toCircuit(help->pos())))
        QToolTip::showText(help->globalPos(), describeElement(cir, *element, speed()), viewport());
    else
        QToolTip::hideText();
    return true;
}

// The surface lives only for this call, so the drawing must not keep the TDC it is given.
void TVexaChild::drawOver(const std::function<void(TDC&)>& drawing) {
    ClientSurface surface(circuitView);
    drawing(surface.dc());
}

void TVexaChild::drawOverElements(std::span<const Primitive* const> elements,
                                  const std::function<void(TDC&)>& drawing) {
    ClientSurface surface(circuitView, elements);
    drawing(surface.dc());
}

void TVexaChild::showBand(QRect area) {
    // The band is a child of the viewport, which places it in viewport coordinates and deletes it
    // in the end; it is hidden and reused between selections.
    if (!band)
        band = new QRubberBand(QRubberBand::Rectangle, viewport());
    band->setGeometry(area);
    band->show();
}

void TVexaChild::hideBand() {
    if (band)
        band->hide();
}

// Tracking delivers moves while no button is down, and the grab keeps them coming when the pointer
// leaves the viewport.
void TVexaChild::holdPointer() {
    viewport()->setMouseTracking(true);
    viewport()->grabMouse();
}

void TVexaChild::letPointerGo() {
    autoScroller.stop();
    viewport()->setMouseTracking(false);
    // Something else may hold the mouse by now, or nothing may; releasing only our own grab leaves
    // theirs alone and lets this be called when no gesture held the pointer.
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
}

// Only the end is announced by a signal; the start just changes the cursor.
void TVexaChild::placingChanged(bool placing) {
    if (placing) {
        viewport()->setCursor(Qt::CrossCursor);
        return;
    }
    viewport()->unsetCursor();
    emit placingEnded();
}

void TVexaChild::showElementMenu(TPoint at) {
    QMenu menu(this);
    QtPopupMenu popup(menu);
    popup.AppendMenu(CM_DELETEGATE, QT_TRANSLATE_NOOP("ElementMenu", "Delete Gate"));
    // The element adds the entries of its own kind between the common ones.
    pointerGestures.element()->AddToMenu(&popup);
    popup.AppendMenu(CM_WATCH, timing.watches(*pointerGestures.element())
                                   ? QT_TRANSLATE_NOOP("ElementMenu", "Stop Watching")
                                   : QT_TRANSLATE_NOOP("ElementMenu", "Watch"));
    popup.AppendMenu(CM_LABEL, QT_TRANSLATE_NOOP("ElementMenu", "Label..."));
    // The menu wants screen coordinates: the circuit point goes through zoom and scroll to the
    // viewport, then to the screen.
    const QPoint atPointer = viewport()->mapToGlobal(circuitView.toViewport(at));
    if (const auto chosen = QtPopupMenu::commandOf(menu.exec(atPointer)))
        runElementCommand(*chosen);
}

// The menu is modal: the element it was opened on may have gone by the time it closes.
void TVexaChild::runElementCommand(uint16_t commandId) {
    for (const ElementCommand& command : kElementCommands) {
        // The handlers use the gestures' element without checking it, so this test has to come
        // before the call.
        if (command.id == commandId && pointerGestures.element())
            (this->*command.handler)();
    }
}

// Deletes the one element the menu was opened on, even when it belongs to a larger selection.
void TVexaChild::CmDeleteGate() {
    push(std::make_unique<RemoveElements>(cir, std::vector{pointerGestures.element()},
                                          EditName::tr("Delete Gate")));
}

void TVexaChild::CmChangeState() {
    hitSwitch(pointerGestures.element());
}

void TVexaChild::CmSetData() {
    Primitive* clock = pointerGestures.element();
    TRateDialog dialog(this, &options, speed());
    // The dialog and this method share the window's options buffer: it is filled from the clock's
    // present rate before the dialog runs, and read back only when the user accepts.
    options.fillForRate(clock->getRate());
    if (dialog.Execute() == QDialog::Accepted)
        setClockRate(clock, options.chosenRate());
}

void TVexaChild::CmLabel() {
    askLabel(pointerGestures.element());
}

void TVexaChild::CmDLink1() {
    unlinkMenuElement(Input::One);
}

void TVexaChild::CmDLink2() {
    unlinkMenuElement(Input::Two);
}

// Named as the menu entry that sends it.
void TVexaChild::unlinkMenuElement(Input input) {
    Primitive* element = pointerGestures.element();
    // An element with one input has no top or bottom to tell apart. With two inputs, Input::Two
    // gives "Remove Bottom Link".
    const bool single = kindOf(element->getID()).inputs == 1;
    const QString name = single                ? EditName::tr("Remove Link")
                         : input == Input::One ? EditName::tr("Remove Top Link")
                                               : EditName::tr("Remove Bottom Link");
    // A null source stands for no link; push ignores a null command, so nothing then lands on the
    // undo stack.
    push(linkNow(cir, element, input, nullptr, name));
}
