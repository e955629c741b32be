// The edits of a circuit window: each one command on its undo stack, and the selection
// and clipboard they work with.

#include "TVexaChild.h"

#include "CircuitClipboard.h"
#include "EditCommands.h"
#include "ElementLimit.h"
#include "LabelDialog.h"
#include "model/ElementKinds.h"

#include <QMessageBox>

namespace {

QString addCommandName(primID kind) {
    return EditName::tr("Add %1").arg(QString::fromLatin1(kindName(kind)));
}

} // namespace

Primitive* TVexaChild::AddElement(primID kind) {
    return AddElement(kind, circuitView.toCircuit(QPoint(0, 0)));
}

Primitive* TVexaChild::AddElement(primID kind, TPoint at) {
    const QString tooMany = elementLimitRefusal(Growth::Adding, cir.size(), 1);
    if (!tooMany.isEmpty()) {
        endGesture();
        QMessageBox::warning(this, addCommandName(kind), tooMany);
        return nullptr;
    }
    DetachedElements added;
    added.taken.push_back({makeElement(kind), cir.size()});
    Primitive* element = added.taken.back().element.get();
    element->move(at);
    drawOverAfterEdit = true;
    push(std::make_unique<InsertElements>(cir, std::move(added), addCommandName(kind)));
    return element;
}

void TVexaChild::linkElements(Primitive* source, Primitive* target, Input input) {
    push(linkNow(cir, target, input, source, EditName::tr("Wire")));
}

void TVexaChild::moveElement(Primitive* element, TPoint to) {
    const TPoint from = element->getPosition();
    if (from != to)
        push(std::make_unique<MoveElements>(
            cir, std::vector<MoveElements::Motion>{{element, from, to}}, MoveElements::By::Drag));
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

void TVexaChild::deleteSelection() {
    endGesture();
    if (!selected.isEmpty())
        push(std::make_unique<RemoveElements>(cir, selected.inOrder(cir), EditName::tr("Delete")));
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
    if (!command)
        return;
    // The commands a push gives up (those undone, or the oldest past the limit) free the
    // elements they hold out of the circuit, whose rows can then never come back.
    if (edits.index() < edits.count() || edits.count() >= edits.undoLimit())
        timing.forgetDeparted();
    edits.push(command.release());
}

void TVexaChild::afterStackChange() {
    // An undo or a delete can take out the element a gesture, a menu or a click named.
    selected.keepOnlyHeldBy(cir);
    pointerGestures.forgetElementsGone(cir);
    simulation.edited();
    refreshDiagram();
    setWindowModified(isModified());
    if (drawOverAfterEdit)
        Redisplay();
    else if (const auto* move = dynamic_cast<const MoveElements*>(commandJustRun()))
        circuitView.showMoved(move->moved());
    else
        Repaint();
    drawOverAfterEdit = false;
    shownStackIndex = edits.index();
    emit editStateChanged();
}

// One step up is a push or a redo, one down an undo; a push merged with the last command
// (or one past the undo limit, which drops the oldest) leaves the index where it was.
const QUndoCommand* TVexaChild::commandJustRun() const {
    const int index = edits.index();
    if (index == shownStackIndex + 1 || (index == shownStackIndex && index > 0))
        return edits.command(index - 1);
    if (index == shownStackIndex - 1)
        return edits.command(index);
    return nullptr;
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
    circuitView.showMarks();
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
    push(std::make_unique<RemoveElements>(cir, selected.inOrder(cir), EditName::tr("Cut")));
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
        QMessageBox::warning(this, tr("Paste"), refusal);
}

// A copy of the selection beside it; the clipboard keeps what it held.
void TVexaChild::duplicateSelection() {
    if (!selected.isEmpty())
        pasteText(fragmentText(cir, selected.inOrder(cir)), EditName::tr("Duplicate"));
}
