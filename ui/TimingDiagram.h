#pragma once

#include "model/TimingRecording.h"

#include "QuietScrollBar.h"

#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

// A window's timing diagram: a row per watched element, its name, its level at the cursor
// and its level at every recorded step as a square wave in the wire colours, under a line
// that says what the cursors show and a step scale. It follows the newest step until
// scrolled back (End follows again); Ctrl+wheel and +/- zoom in time, from 32 pixels a
// step to 4096 steps a pixel, a pixel column that holds a change drawn as one; a click
// sets the cursor, a Shift+click the second one. A name's menu stops watching it; dragging
// a name moves its row.
class TimingDiagram final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMostPixelsPerStep = 32;
    static constexpr double kFewestPixelsPerStep = 1.0 / 4096;

    TimingDiagram(TimingRecording& recording, QWidget* parent = nullptr);

    const TimingRecording& timingRecording() const { return recording; }
    // Pixels per step: a fraction where a pixel column covers many steps.
    double stepWidth() const { return pixelsPerStep; }
    // Zooms about the step at the middle, or keeps the newest at the right edge while
    // following.
    void zoomBy(double factor);
    // The step at the left edge of the traces.
    uint64_t firstShown() const { return leftStep; }
    bool following() const { return follow; }
    // Called after each reset and edit of the window's simulation, and when its rows change.
    void recordingChanged();
    // Called after steps: follows the newest step and draws again what steps change, the
    // scale and the traces.
    void stepsRecorded();
    // The first and the second cursor.
    std::optional<uint64_t> cursor(int which = 0) const { return cursors[which]; }

    // Where things are, in the widget's coordinates: the left edge of the step's column
    // (the traces start at step firstShown()), and the top of a row's band.
    int columnOf(uint64_t step) const;
    int rowTop(std::size_t row) const;
    int rowHeight() const;
    // A row's level lines, from the top of its band.
    int highOffset() const { return 5; }
    int lowOffset() const { return rowHeight() - 6; }

    // The picture of the diagram as it is shown, every row included: its size and its
    // drawing, in colour or in black and white, over a background of the caller's.
    QSize pictureSize() const;
    void paintPicture(QPainter& painter, bool blackAndWhite) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Look;

    int lineHeight() const;
    int readoutHeight() const;
    int rowsTop() const { return readoutHeight() + scaleHeight(); }
    int scaleHeight() const;
    int nameWidth() const;
    int traceLeft() const;
    int traceWidth() const;
    int noteHeight() const;
    int rowsAreaHeight() const;
    std::size_t rowsFitting() const;
    uint64_t stepsShown() const;
    uint64_t stepAt(int x) const;
    std::optional<std::size_t> rowAt(int y) const;
    void zoomAround(double factor, uint64_t anchor, int x);
    void measureNames();
    bool namesMeasured() const;
    void followNewest();
    void updateScrollBars();
    void placeScrollBars();
    void scrolled(int value);
    void scrollTimeBy(int steps);
    void showNameMenu(std::size_t row, QPoint at);

    // The whole diagram, or on screen only what reaches `exposed`.
    void paintDiagram(QPainter& painter, const Look& look, std::size_t firstRow,
                      std::size_t lastRow, int bottom, const QRect& exposed,
                      bool interactive) const;
    // How to set a cursor is said on screen only, not in a picture.
    void paintReadout(QPainter& painter, const Look& look, bool interactive) const;
    void paintScale(QPainter& painter, const Look& look, int bottom) const;
    void paintRow(QPainter& painter, const Look& look, std::size_t row, int top,
                  bool withName) const;
    void paintCursors(QPainter& painter, const Look& look, int bottom) const;
    void paintNote(QPainter& painter, const Look& look, int top) const;

    TimingRecording& recording;
    // Quiet: while the circuit runs the time bar's range changes at every frame, mostly by
    // less than a pixel of its slider.
    QuietScrollBar scroll;
    QuietScrollBar rowScroll;
    double pixelsPerStep = 8;
    uint64_t leftStep = 0;
    uint64_t lastNewest = 0;
    std::size_t topRow = 0;
    bool follow = true;
    bool updatingScroll = false;
    std::optional<uint64_t> cursors[2];
    std::optional<std::size_t> draggedRow;
    std::optional<std::size_t> dropRow;
    // Measured with the rows' names and the font, not at every frame.
    int cachedNameWidth = 0;
    int cachedLineHeight = 0;
    int cachedLevelWidth = 0;
    std::vector<QString> shownNames;            // each row's name, shortened to fit
    std::vector<const Primitive*> measuredRows; // whose names those are
};
