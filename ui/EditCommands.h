#pragma once

#include "model/Circuit.h"

#include <QCoreApplication>
#include <QUndoCommand>
#include <memory>
#include <string>
#include <vector>

// The undoable edits of a circuit window, one per user action. Each works on the
// circuit alone; after the stack changes the window tells its simulation (which settles
// the lights) and repaints.
//
// Elements keep their identity across undo and redo: a command that takes elements out
// holds them until it puts them back, so every other command on the stack can go on
// naming them. The stack's order guarantees that an element a command names is in the
// circuit whenever that command runs.

// The names of the edits, as Undo and Redo show them ("Move", "Wire", "Add AND"): one
// context for every place that names one.
class EditName {
    Q_DECLARE_TR_FUNCTIONS(EditName)
};

// Brings elements into the circuit on redo and takes them out on undo: Add, Paste,
// Duplicate. The elements arrive with the positions in the element order they are to
// take.
class InsertElements final : public QUndoCommand {
public:
    InsertElements(Circuit& circuit, DetachedElements elements, const QString& text);
    void redo() override;
    void undo() override;
    const std::vector<Primitive*>& elements() const { return members; }

private:
    Circuit& circuit;
    std::vector<Primitive*> members;
    DetachedElements held;
};

// Takes elements out on redo, with every wire into and out of them, and puts them back
// at their old places on undo: Delete Gate, Delete, Cut.
class RemoveElements final : public QUndoCommand {
public:
    RemoveElements(Circuit& circuit, std::vector<Primitive*> elements, const QString& text);
    void redo() override;
    void undo() override;

private:
    Circuit& circuit;
    std::vector<Primitive*> members;
    DetachedElements held;
};

// Elements moved from one place to another: a whole drag, or a nudge of the selection.
// Nudges of the same elements in a row merge into one command.
class MoveElements final : public QUndoCommand {
public:
    // One element's way from one place to another.
    struct Motion {
        Primitive* element;
        TPoint from;
        TPoint to;
    };
    // The gesture that moved them; only nudges merge.
    enum class By { Drag, Nudge };
    MoveElements(Circuit& circuit, std::vector<Motion> motions, By by);
    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    // The elements the last redo or undo moved (those not already where it put them).
    const std::vector<const Primitive*>& moved() const { return lastMoved; }

private:
    void moveEach(TPoint Motion::*to);

    Circuit& circuit;
    std::vector<Motion> motions;
    By by;
    std::vector<const Primitive*> lastMoved;
};

// One input of one element wired to another source, or to none.
class LinkInput final : public QUndoCommand {
public:
    LinkInput(Circuit& circuit, Primitive* target, Input input, Primitive* from, Primitive* to,
              const QString& text);
    void redo() override;
    void undo() override;

private:
    Circuit& circuit;
    Primitive* target;
    Input input;
    Primitive* from;
    Primitive* to;
};

// A clock's rate changed.
class SetRate final : public QUndoCommand {
public:
    SetRate(Circuit& circuit, Primitive* clock, int from, int to);
    void redo() override;
    void undo() override;

private:
    Circuit& circuit;
    Primitive* clock;
    int from;
    int to;
};

// An element's label set, changed or removed (an empty text).
class SetLabel final : public QUndoCommand {
public:
    SetLabel(Circuit& circuit, Primitive* element, std::string from, std::string to);
    void redo() override;
    void undo() override;

private:
    Circuit& circuit;
    Primitive* element;
    std::string from;
    std::string to;
};

// Wires the input now, as a wire gesture or a Remove Link entry does; returns the
// command that records it, or null when the element's kind left everything as it was.
std::unique_ptr<QUndoCommand> linkNow(Circuit& circuit, Primitive* target, Input input,
                                      Primitive* source, const QString& text);
