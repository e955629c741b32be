#pragma once

#include <QRect>
#include <QScrollBar>
#include <optional>

// A scroll bar that repaints only when what it shows changes: where its slider stands and
// how long it is, and whether it stands at either end (which enables or disables the
// arrows). A range that grows by a few steps at every frame of a running circuit moves the
// slider by less than a pixel, and repainting it cost the window more than its traces.
class QuietScrollBar final : public QScrollBar {
public:
    QuietScrollBar(Qt::Orientation orientation, QWidget* parent);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QRect slider;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    std::optional<Look> painted;
    bool lookDue = false;
};
