// The edits of a circuit window: each one command on its undo stack, and the selection
// and clipboard they work with.

#include "TVexaChild.h"

#include "CircuitClipboard.h"
#include "EditCommands.h"
#include "LabelDialog.h"
#include "draw/Pins.h"
#include "model/ElementKinds.h"

#include <QMessageBox>
#include <QPainter>

namespace {

const QColor kSelectionFrame(0, 0, 160);
const QColor kWireTarget(255, 140, 0);
// The frame runs just outside the icon, so that it never covers the picture.
constexpr int kFrameMargin = 2;
constexpr int kPinMarkRadius = 4;

QString addCommandName(primID kind) {
    return QStringLiteral("Add %1").arg(QString::fromLatin1(kindName(kind)));
}

} // namespace

Primitive* TVexaChild::AddElement(primID kind) {
    return AddElement(kind, toCircuit(QPoint(0, 0)));
}

Primitive* TVexaChild::AddElement(primID kind, TPoint at) {
    RemovedElements added;
    added.taken.push_back({makeElement(kind), cir.size()});
    Primitive* element = added.taken.back().element.get();
    element->move(at);
    drawOverAfterEdit = true;
    push(std::make_unique<InsertElements>(cir, std::move(added), addCommandName(kind)));
    return element;
}

void TVexaChild::linkElements(Primitive* source, Primitive* target, Input input) {
    push(linkNow(cir, target, input, source, QStringLiteral("Wire")));
}

void TVexaChild::moveElement(Primitive* element, TPoint to) {
    const TPoint from = element->getPosition();
    if (from != to)
        push(std::make_unique<MoveElements>(
            cir, std::vector<MoveElements::Step>{{element, from, to}}, MoveElements::Kind::Drag));
}

void TVexaChild::setClockRate(Primitive* clock, int rate) {
    const int before = clock->getRate();
    if (cir.setRate(clock, rate))
        push(std::make_unique<SetRate>(cir, clock, before, rate));
}

void TVexaChild::setLabel(Primitive* element, const QString& text) {
    const std::string before(element->getLabel());
    const std::string after = text.toStdString();
    if (cir.setLabel(element, after))
        push(std::make_unique<SetLabel>(cir, element, before, after));
}

void TVexaChild::askLabel(Primitive* element) {
    endGesture();
    const std::string_view current = element->getLabel();
    LabelDialog dialog(this,
                       QString::fromUtf8(current.data(), static_cast<qsizetype>(current.size())));
    if (dialog.exec() == QDialog::Accepted && cir.findpointer(element) != 0)
        setLabel(element, dialog.label());
}

void TVexaChild::labelSelection() {
    if (selected.size() == 1)
        askLabel(selected.inOrder(cir).front());
}

void TVexaChild::nudgeSelection(int dx, int dy) {
    std::vector<MoveElements::Step> steps;
    bool moves = false;
    for (Primitive* element : selected.inOrder(cir)) {
        const TPoint from = element->getPosition();
        const TPoint to = TPoint::clamped(from.x + dx, from.y + dy);
        moves = moves || to != from;
        steps.push_back({element, from, to});
    }
    if (moves)
        push(std::make_unique<MoveElements>(cir, std::move(steps), MoveElements::Kind::Nudge));
}

void TVexaChild::deleteSelection() {
    endGesture();
    if (!selected.isEmpty())
        push(
            std::make_unique<RemoveElements>(cir, selected.inOrder(cir), QStringLiteral("Delete")));
}

void TVexaChild::undo() {
    endGesture();
    edits.undo();
}

void TVexaChild::redo() {
    endGesture();
    edits.redo();
}

void TVexaChild::push(std::unique_ptr<QUndoCommand> command) {
    if (command)
        edits.push(command.release());
}

void TVexaChild::afterStackChange() {
    forgetElementsGone();
    cir.settleLights();
    setWindowModified(isModified());
    if (drawOverAfterEdit)
        Redisplay();
    else
        Repaint();
    drawOverAfterEdit = false;
    emit editStateChanged();
}

// An undo or a delete can take out the element a gesture, a menu or a click named.
void TVexaChild::forgetElementsGone() {
    selected.keepOnlyHeldBy(cir);
    for (Primitive** named : {&curPrim, &linkToPrim, &clickedSwitch}) {
        if (*named && cir.findpointer(*named) == 0)
            *named = nullptr;
    }
}

void TVexaChild::select(const std::vector<Primitive*>& elements) {
    selected.setTo(elements);
    selectionChanged();
}

void TVexaChild::selectAll() {
    std::vector<Primitive*> all;
    all.reserve(cir.size());
    for (std::size_t i = 0; i < cir.size(); ++i)
        all.push_back(cir.at(i));
    select(all);
}

void TVexaChild::selectionChanged() {
    Repaint();
    emit editStateChanged();
}

void TVexaChild::copySelection() {
    if (!selected.isEmpty())
        putOnClipboard(fragmentText(cir, selected.inOrder(cir)));
}

void TVexaChild::cutSelection() {
    endGesture();
    if (selected.isEmpty())
        return;
    copySelection();
    push(std::make_unique<RemoveElements>(cir, selected.inOrder(cir), QStringLiteral("Cut")));
}

QString TVexaChild::pasteText(const QString& text, const QString& commandName) {
    endGesture();
    Fragment fragment = readFragment(text, cir, kPasteOffset);
    if (!fragment.refusal.isEmpty())
        return fragment.refusal;
    auto command = std::make_unique<InsertElements>(cir, std::move(fragment.elements), commandName);
    // Selected before the stack changes, so that the one repaint after it shows them so.
    selected.setTo(command->elements());
    push(std::move(command));
    return {};
}

void TVexaChild::paste() {
    const QString refusal = pasteText(clipboardText());
    if (!refusal.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Paste"), refusal);
}

// A copy of the selection beside it; the clipboard keeps what it held.
void TVexaChild::duplicateSelection() {
    if (!selected.isEmpty())
        pasteText(fragmentText(cir, selected.inOrder(cir)), QStringLiteral("Duplicate"));
}

bool TVexaChild::hasEditOverlay() const {
    return !selected.isEmpty() || pinUnderPointer().has_value();
}

void TVexaChild::paintEditOverlay(QPainter& painter) const {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kSelectionFrame, 1, Qt::DashLine));
    for (const Primitive* element : selected) {
        const TPoint at = element->getPosition();
        painter.drawRect(at.x - kFrameMargin, at.y - kFrameMargin, kIconSize + 2 * kFrameMargin - 1,
                         kIconSize + 2 * kFrameMargin - 1);
    }
    if (const std::optional<InputPin> pin = pinUnderPointer()) {
        const TPoint at = pin->element->getPosition() +
                          inputPin(kindOf(pin->element->getID()).inputs, pin->input);
        painter.setPen(QPen(kWireTarget, 2));
        painter.drawEllipse(QPoint(at.x, at.y), kPinMarkRadius, kPinMarkRadius);
    }
    painter.restore();
}
