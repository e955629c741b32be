#pragma once

#include <QSet>
#include <vector>

class Circuit;
class Primitive;
class QRect;

// The elements of a circuit window that the user has selected. It holds no order of its
// own: the circuit's order is the one that counts, for copying as for moving.
class Selection {
public:
    bool contains(const Primitive* element) const { return members.contains(element); }
    bool isEmpty() const { return members.isEmpty(); }
    qsizetype size() const { return members.size(); }

    void clear() { members.clear(); }
    // Adds the element, or takes it out when it is selected.
    void toggle(const Primitive* element);
    void setTo(const std::vector<Primitive*>& elements);
    // Every element of the circuit whose icon the rectangle (in circuit coordinates)
    // touches, added to what was selected before.
    void addTouched(const Circuit& circuit, const QRect& area);

    // The selected elements in circuit order.
    std::vector<Primitive*> inOrder(const Circuit& circuit) const;
    // Forgets elements that are no longer in the circuit, after an undo or a delete.
    void keepOnlyHeldBy(const Circuit& circuit);

    auto begin() const { return members.begin(); }
    auto end() const { return members.end(); }

private:
    QSet<const Primitive*> members;
};
