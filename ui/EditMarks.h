#pragma once

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

class CircuitGestures;
class QPainter;
class Selection;

// What a circuit window shows over its circuit while it is edited: a dashed frame around
// each selected element and, while a wire is drawn, a ring on the input a double-click
// would reach. The marks lie over every item, opaque and without antialiasing, so any
// part of the picture drawn again shows them again by drawing the marks that reach it.
class EditMarks {
public:
    static EditMarks of(const Selection& selection, const CircuitGestures& gestures);

    bool empty() const { return frames.empty() && !pin; }
    // Draws the marks that reach `area` (circuit coordinates) with the painter's transform.
    void paint(QPainter& painter, const QRectF& area) const;
    // The parts of the circuit (circuit coordinates) where the two differ.
    std::vector<QRect> differences(const EditMarks& other) const;
    friend bool operator==(const EditMarks&, const EditMarks&) = default;

private:
    // The selected elements' corners, sorted so that two selections compare quickly.
    std::vector<QPoint> frames;
    std::optional<QPoint> pin;
};
