#include "QuietScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

QuietScrollBar::QuietScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

QuietScrollBar::Look QuietScrollBar::look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        value() == minimum(), value() == maximum()};
}

// Looked at once the caller is done: a range and a value set one after the other pass
// through a look of their own (the old value short of the new end).
void QuietScrollBar::sliderChange(SliderChange change) {
    if (change == SliderOrientationChange || !painted) {
        QScrollBar::sliderChange(change);
        return;
    }
    if (lookDue)
        return;
    lookDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            lookDue = false;
            if (look() != painted)
                update();
        },
        Qt::QueuedConnection);
}

void QuietScrollBar::paintEvent(QPaintEvent* event) {
    painted = look();
    QScrollBar::paintEvent(event);
}
