#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QWidget;

// Scrolls a view along while a gesture holds the pointer near or past one of its edges:
// the further out, the faster, until the pointer comes back or the gesture ends.
class AutoScroller final : public QObject {
    Q_OBJECT
public:
    explicit AutoScroller(QWidget& viewport);

    // The pointer of the gesture under way, in viewport coordinates.
    void follow(QPoint pointer);
    void stop();
    QPoint pointer() const { return lastPointer; }
    // How far one step scrolls for a pointer at that place; (0, 0) well inside the view.
    QPoint stepFor(QPoint pointer) const;

signals:
    // The view should move by this much; the gesture goes on at pointer().
    void scrollBy(QPoint delta);

private:
    QWidget& area;
    QTimer timer;
    QPoint lastPointer;
};
