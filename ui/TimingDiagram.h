#pragma once

#include "model/TimingRecording.h"

#include <QScrollBar>
#include <QWidget>
#include <optional>

// A window's timing diagram: a row per watched element, its name and its level at every
// recorded step as a square wave in the wire colours, a step scale on top. It follows the
// newest step until scrolled back; Ctrl+wheel and +/- zoom in time; a click sets the
// cursor, a Shift+click the second one, and the top line says their steps and distance.
// A right click on a name stops watching it; dragging a name moves its row.
class TimingDiagram final : public QWidget {
    Q_OBJECT
public:
    TimingDiagram(TimingRecording& recording, QWidget* parent = nullptr);

    // Pixels per step: a fraction where a pixel column covers many steps.
    double stepWidth() const { return pixelsPerStep; }
    void zoomBy(double factor);
    // The step at the left edge.
    uint64_t firstShown() const { return leftStep; }
    bool following() const { return follow; }
    // Called after each step, reset and edit of the window's simulation.
    void recordingChanged();
    std::optional<uint64_t> cursor() const { return cursors[0]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int nameWidth() const;
    int rowHeight() const;
    int scaleHeight() const;
    int traceWidth() const;
    uint64_t stepsShown() const;
    uint64_t stepAt(int x) const;
    int rowAt(int y) const;
    void updateScrollBar();
    void scrolled(int value);
    void paintScale(class QPainter& painter);
    void paintRow(QPainter& painter, std::size_t row, int top);
    void paintCursors(QPainter& painter);

    TimingRecording& recording;
    QScrollBar scroll;
    double pixelsPerStep = 8;
    uint64_t leftStep = 0;
    bool follow = true;
    bool updatingScroll = false;
    std::optional<uint64_t> cursors[2];
    std::optional<int> draggedRow;
};
