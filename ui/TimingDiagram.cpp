/*
 * Draws recorded element levels as square waves over time and turns mouse, wheel and key input
 * into scrolling, zooming, cursors and row moves. Time is mapped to pixels by leftStep and
 * pixelsPerStep, rows by topRow; painting and hit testing both go through the same small layout
 * functions. recordingChanged() is the full refresh: it measures the names, which fix where the
 * traces begin, then places the view and the scroll bars. stepsRecorded() is the cheap path for a
 * running circuit and leaves the names alone. The widget and the exported picture share
 * paintDiagram() and differ in colours, rows and exposed area.
 */
#include "TimingDiagram.h"

#include "LineCover.h"
#include "draw/WirePens.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Padding in pixels. The heights and the name column are built from it, so changing it moves the
// whole layout.
constexpr int kGap = 6;
// Names longer than this many average characters are cut short with an ellipsis.
constexpr int kLongestName = 24;

QColor qtColour(const TPen& pen) {
    return {pen.color.red, pen.color.green, pen.color.blue};
}

// A column with several levels and one without a record both read as a dash, since neither has a
// single level to name.
QString levelText(Trace trace) {
    switch (trace) {
    case Trace::High:
        return QStringLiteral("1");
    case Trace::Low:
        return QStringLiteral("0");
    case Trace::Mixed:
    case Trace::NotRecorded:
        break;
    }
    return QStringLiteral("-");
}

// Round steps between ticks: 1, 2, 5, 10, 20, 50, ...
uint64_t tickEvery(double pixelsPerStep, int labelWidth) {
    // Ends at the first step count whose ticks lie at least a label apart, which needs a positive
    // scale. At 8 pixels a step and labels of 60, the tries give 8, 16, 40 and 80 pixels, so a
    // tick comes every 10 steps.
    for (uint64_t decade = 1;; decade *= 10)
        for (const uint64_t factor : {1, 2, 5})
            if (static_cast<double>(decade * factor) * pixelsPerStep >= labelWidth)
                return decade * factor;
}

} // namespace

// What the diagram is drawn with: the screen's palette and the wire colours, or black on
// white for a black-and-white picture.
struct TimingDiagram::Look {
    // Both functions below fill these by position, so a field added or moved here must be added or
    // moved in each of their lists.
    QColor text, base, band, grid, high, low, unknown, cursor;
    int traceWidth;

    static Look of(const QPalette& palette) {
        return {palette.text().color(),
                palette.base().color(),
                palette.alternateBase().color(),
                palette.mid().color(),
                qtColour(wirePen(1)),
                qtColour(wirePen(0)),
                palette.placeholderText().color(),
                palette.highlight().color(),
                wirePen(1).width};
    }

    // A picture reads the same in any theme: dark on white, or black alone.
    static Look forPicture(bool blackAndWhite) {
        // Band and grid are transparent, so their fills leave no mark. High and low are both black
        // and differ only by their height in the row.
        if (blackAndWhite)
            return {Qt::black,       Qt::white, Qt::transparent,
                    Qt::transparent, Qt::black, Qt::black,
                    Qt::black,       Qt::black, 1};
        return {Qt::black,
                Qt::white,
                QColor(244, 244, 244),
                QColor(200, 200, 200),
                qtColour(wirePen(1)),
                qtColour(wirePen(0)),
                QColor(128, 128, 128),
                QColor(0, 90, 200),
                wirePen(1).width};
    }
};

TimingDiagram::TimingDiagram(TimingRecording& r, QWidget* parent)
    : QWidget(parent), recording(r), scroll(Qt::Horizontal, this), rowScroll(Qt::Vertical, this) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 120);
    // Qt does not clear the background of an opaque widget, so paintEvent() has to fill the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events then arrive only while a button is held, which is all that dragging a name
    // needs.
    setMouseTracking(false);
    connect(&scroll, &QScrollBar::valueChanged, this, &TimingDiagram::scrolled);
    connect(&rowScroll, &QScrollBar::valueChanged, this, [this](int value) {
        topRow = static_cast<std::size_t>(value);
        update();
    });
    // The layout functions read these cached sizes, so they are set before recordingChanged() lays
    // anything out.
    cachedLineHeight = fontMetrics().height();
    cachedLevelWidth = fontMetrics().horizontalAdvance(QStringLiteral("00"));
    recordingChanged();
}

QSize TimingDiagram::sizeHint() const {
    // A few rows, so that the circuit keeps most of the window; the dock can be made taller.
    const std::size_t rows = std::clamp<std::size_t>(recording.rows(), 3, 6);
    return {760, rowsTop() + static_cast<int>(rows) * rowHeight() + noteHeight() +
                     scroll.sizeHint().height()};
}

int TimingDiagram::lineHeight() const {
    return cachedLineHeight;
}
int TimingDiagram::readoutHeight() const {
    return lineHeight() + kGap;
}
int TimingDiagram::scaleHeight() const {
    return lineHeight() + kGap + 2;
}
int TimingDiagram::rowHeight() const {
    return lineHeight() + 2 * kGap;
}
int TimingDiagram::nameWidth() const {
    return cachedNameWidth;
}
// The names, then a column for each row's level at the cursor.
int TimingDiagram::traceLeft() const {
    return nameWidth() + cachedLevelWidth + 2 * kGap;
}
int TimingDiagram::traceWidth() const {
    // isHidden() tells whether the bar itself was hidden; isVisible() would also be false while
    // the window is not yet shown, and the layout would ignore the bar.
    const int right = !rowScroll.isHidden() ? rowScroll.x() : width();
    // At least one pixel, however narrow the widget, so that stepsShown() is never zero.
    return std::max(1, right - traceLeft());
}
int TimingDiagram::noteHeight() const {
    // Without left out elements the note takes no space, and paintNote() uses the zero as its sign
    // to draw nothing.
    return recording.leftOut() > 0 ? lineHeight() + kGap : 0;
}
int TimingDiagram::rowsAreaHeight() const {
    return std::max(0, height() - scroll.sizeHint().height() - noteHeight() - rowsTop());
}
std::size_t TimingDiagram::rowsFitting() const {
    // Counts whole rows only, and at least one even when the area is too low for it; paintEvent()
    // adds the row that is partly in view.
    return static_cast<std::size_t>(std::max(1, rowsAreaHeight() / rowHeight()));
}

// The steps are unsigned, so the smaller is taken from the larger and the sign put back. Rounding
// down keeps earlier steps left of the traces: at a quarter pixel a step, the step before leftStep
// gives -0.25, which becomes column -1 and not 0.
int TimingDiagram::columnOf(uint64_t step) const {
    const double offset = step >= leftStep ? static_cast<double>(step - leftStep)
                                           : -static_cast<double>(leftStep - step);
    return traceLeft() + static_cast<int>(std::floor(offset * pixelsPerStep));
}

int TimingDiagram::rowTop(std::size_t row) const {
    // Subtracted as signed numbers, since a row scrolled off the top has a smaller index than
    // topRow and lies above rowsTop().
    return rowsTop() + (static_cast<int>(row) - static_cast<int>(topRow)) * rowHeight();
}

uint64_t TimingDiagram::stepsShown() const {
    // Rounded up to count a step cut by the right edge: 100 pixels at 32 a step show 4 steps.
    return static_cast<uint64_t>(std::ceil(traceWidth() / pixelsPerStep));
}

// The inverse of columnOf() for points in the traces; a point left of them gives leftStep. At 8
// pixels a step, 20 pixels into the traces is leftStep + 2.
uint64_t TimingDiagram::stepAt(int x) const {
    return leftStep +
           static_cast<uint64_t>(std::floor(std::max(0, x - traceLeft()) / pixelsPerStep));
}

std::optional<std::size_t> TimingDiagram::rowAt(int y) const {
    // Tested first, because the division below rounds toward zero and would take a point just
    // above the rows for the first one.
    if (y < rowsTop())
        return std::nullopt;
    const std::size_t row = topRow + static_cast<std::size_t>((y - rowsTop()) / rowHeight());
    return row < recording.rows() ? std::optional(row) : std::nullopt;
}

void TimingDiagram::zoomBy(double factor) {
    const uint64_t middle = leftStep + stepsShown() / 2;
    zoomAround(factor, middle, columnOf(middle));
}

// The anchor step stays at x, unless the diagram follows the newest step.
void TimingDiagram::zoomAround(double factor, uint64_t anchor, int x) {
    // The scale changes before the distance is worked out, since `before` counts the steps that
    // fit between the left edge and x at the new scale. With step 110 held 80 pixels in, going
    // from 8 to 16 pixels a step leaves 5 steps before it, so leftStep becomes 105.
    pixelsPerStep = std::clamp(pixelsPerStep * factor, kFewestPixelsPerStep, kMostPixelsPerStep);
    const auto before = static_cast<uint64_t>(std::max(0, x - traceLeft()) / pixelsPerStep);
    // The comparison keeps the unsigned difference from wrapping when the anchor is near step 0.
    leftStep = std::max(recording.oldest(), anchor > before ? anchor - before : 0);
    // While following, followNewest() replaces the leftStep just set, so the right edge stays put
    // instead of the anchor.
    recordingChanged();
}

void TimingDiagram::recordingChanged() {
    // The newest step going backwards is the sign of a restart, so this must be tested before
    // followNewest() overwrites lastNewest.
    if (recording.newest() < lastNewest) {
        // A new recording: the old one's cursors mean nothing in it.
        cursors[0].reset();
        cursors[1].reset();
    }
    // Names come first: their width decides traceLeft(), and with it how many steps fit when the
    // view is placed.
    measureNames();
    followNewest();
    update();
}

// Without a first cursor only the scale and traces can change, so the names and the readout are
// left out of the repaint. With one, the level column may change too and everything is drawn.
void TimingDiagram::stepsRecorded() {
    followNewest();
    // A cursor's levels read "-" once its step leaves the recording.
    if (cursors[0])
        update();
    else
        update(traceLeft(), readoutHeight(), traceWidth(),
               rowsTop() + rowsAreaHeight() - readoutHeight());
}

void TimingDiagram::measureNames() {
    const QFontMetrics metrics = fontMetrics();
    // The least width of the name column, so that short names or an empty recording do not make it
    // collapse.
    int widest = metrics.horizontalAdvance(QStringLiteral("SWITCH_00"));
    std::vector<QString> names;
    measuredRows.clear();
    for (std::size_t row = 0; row < recording.rows(); ++row) {
        // The addresses are kept so that namesMeasured() can tell later whether the rows are still
        // the same elements in the same order.
        measuredRows.push_back(&recording.element(row));
        names.push_back(QString::fromStdString(recording.name(row)));
        widest = std::max(widest, metrics.horizontalAdvance(names.back()));
    }
    // The cap applies to the text alone and the padding is added after it; `room` takes the
    // padding off again to get the width for shortening.
    cachedNameWidth = std::min(widest, metrics.averageCharWidth() * kLongestName) + 2 * kGap;
    const int room = nameWidth() - 2 * kGap;
    for (QString& name : names)
        name = metrics.elidedText(name, Qt::ElideRight, room);
    shownNames = std::move(names);
}

void TimingDiagram::followNewest() {
    const uint64_t newest = recording.newest();
    lastNewest = newest;
    const uint64_t shown = stepsShown();
    // The view also moves to the newest steps when its left edge has dropped out of the recording,
    // even if it was not following. With newest 199 and 80 steps shown, leftStep is 120, so 120 to
    // 199 fill the width; a recording shorter than the view starts at its oldest step.
    if (follow || leftStep < recording.oldest() || leftStep > newest)
        leftStep = newest + 1 > shown ? std::max(recording.oldest(), newest + 1 - shown)
                                      : recording.oldest();
    updateScrollBars();
}

// The bar counts steps from the oldest one held.
void TimingDiagram::updateScrollBars() {
    // Setting ranges and values makes the bar signal a change. The flag keeps scrolled() from
    // taking that for the user's scrolling and altering leftStep and follow.
    updatingScroll = true;
    const uint64_t oldest = recording.oldest();
    // Both ends count: steps 0 to 9 are 10 steps.
    const uint64_t held = recording.newest() - oldest + 1;
    const uint64_t shown = stepsShown();
    // The maximum is the offset at which the newest step reaches the right edge: 200 held and 80
    // shown give 0 to 120. If everything fits, the range is empty.
    scroll.setRange(0, static_cast<int>(held > shown ? held - shown : 0));
    scroll.setPageStep(static_cast<int>(std::min<uint64_t>(shown, INT32_MAX)));
    scroll.setSingleStep(std::max(1, static_cast<int>(shown / 20)));
    scroll.setValue(static_cast<int>(leftStep - oldest));
    const bool overflow = recording.rows() > rowsFitting();
    // Shown or hidden before placeScrollBars() runs, because traceWidth() depends on it.
    rowScroll.setVisible(overflow);
    rowScroll.setRange(0, overflow ? static_cast<int>(recording.rows() - rowsFitting()) : 0);
    rowScroll.setPageStep(static_cast<int>(rowsFitting()));
    // Read back from the bar, as a smaller range may have pulled its value down.
    topRow = static_cast<std::size_t>(rowScroll.value());
    updatingScroll = false;
    placeScrollBars();
}

void TimingDiagram::placeScrollBars() {
    const int h = scroll.sizeHint().height();
    const int w = rowScroll.sizeHint().width();
    // The row bar is placed first: traceWidth(), used for the time bar below, reads its x.
    rowScroll.setGeometry(width() - w, rowsTop(), w, rowsAreaHeight());
    scroll.setGeometry(traceLeft(), height() - h, traceWidth(), h);
}

void TimingDiagram::scrolled(int value) {
    if (updatingScroll)
        return;
    leftStep = recording.oldest() + static_cast<uint64_t>(value);
    // Reaching the right end turns following on again, and scrolling to anywhere else turns it
    // off.
    follow = value == scroll.maximum();
    update();
}

void TimingDiagram::scrollTimeBy(int steps) {
    // Going through the bar limits the move to its range and lets scrolled() update leftStep and
    // follow.
    scroll.setValue(scroll.value() + steps);
}

void TimingDiagram::resizeEvent(QResizeEvent*) {
    // A new width changes how many steps fit, and a new height how many rows, so the view and both
    // bars are worked out again.
    recordingChanged();
}

void TimingDiagram::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    // The cached sizes are renewed before recordingChanged(), which lays out and measures with
    // them.
    cachedLineHeight = fontMetrics().height();
    cachedLevelWidth = fontMetrics().horizontalAdvance(QStringLiteral("00"));
    recordingChanged();
}

QSize TimingDiagram::pictureSize() const {
    // Leaves out both scroll bars and counts all rows, so the picture may be taller than the
    // widget.
    return {width() - (!rowScroll.isHidden() ? rowScroll.width() : 0),
            rowsTop() + static_cast<int>(recording.rows()) * rowHeight() + noteHeight()};
}

// Every row, the first at the top whatever the diagram scrolled to, on the background the
// picture has.
void TimingDiagram::paintPicture(QPainter& painter, bool blackAndWhite) const {
    const Look look = Look::forPicture(blackAndWhite);
    const int bottom = pictureSize().height() - noteHeight();
    paintDiagram(painter, look, 0, recording.rows(), bottom, QRect(QPoint(), pictureSize()), false);
    paintNote(painter, look, bottom);
}

// Rows that changed while the diagram was hidden, as a load does, are measured before they
// are drawn.
bool TimingDiagram::namesMeasured() const {
    // The sizes are compared first so that the loop can index both lists. Rows are told apart by
    // address, so a new name on the same element is not noticed here and needs recordingChanged().
    if (measuredRows.size() != recording.rows())
        return false;
    for (std::size_t row = 0; row < measuredRows.size(); ++row)
        if (measuredRows[row] != &recording.element(row))
            return false;
    return true;
}

void TimingDiagram::paintEvent(QPaintEvent* event) {
    // paintRow() indexes shownNames by row, so the list has to match the recording before any row
    // is drawn.
    if (!namesMeasured())
        recordingChanged();
    QPainter painter(this);
    const Look look = Look::of(palette());
    painter.fillRect(event->rect(), look.base);
    const int bottom = rowsTop() + rowsAreaHeight();
    // The clip stops a row that is only partly in view from running into the note and the time
    // bar.
    painter.setClipRect(QRect(0, 0, width(), bottom) & event->rect());
    // One row more than fits, for the one cut off at the bottom, but none past the last.
    paintDiagram(painter, look, topRow, std::min(recording.rows(), topRow + rowsFitting() + 1),
                 std::min(bottom, rowTop(recording.rows())), event->rect(), true);
    painter.setClipping(false);
    if (event->rect().bottom() >= bottom)
        paintNote(painter, look, bottom);
}

void TimingDiagram::paintDiagram(QPainter& painter, const Look& look, std::size_t firstRow,
                                 std::size_t lastRow, int bottom, const QRect& exposed,
                                 bool interactive) const {
    painter.setFont(font());
    // Text costs more than anything else here: what lies outside the part exposed is
    // skipped rather than clipped.
    if (exposed.top() < readoutHeight())
        paintReadout(painter, look, interactive);
    // The order decides what lies on top: grid lines first, rows over them, then the drop mark and
    // the cursors.
    paintScale(painter, look, bottom);
    // A repaint of the traces alone, as stepsRecorded() asks for, skips the text of names and
    // levels here.
    const bool names = exposed.left() < traceLeft();
    for (std::size_t row = firstRow; row < lastRow; ++row)
        paintRow(painter, look, row, rowsTop() + static_cast<int>(row - firstRow) * rowHeight(),
                 names);
    painter.setPen(look.grid);
    painter.drawLine(traceLeft() - 1, rowsTop(), traceLeft() - 1, bottom);
    if (dropRow) {
        painter.setPen(QPen(look.cursor, 2));
        const int y = rowTop(*dropRow);
        painter.drawLine(0, y, traceLeft(), y);
    }
    paintCursors(painter, look, bottom);
}

// What the cursors show, or how to set them.
void TimingDiagram::paintReadout(QPainter& painter, const Look& look, bool interactive) const {
    QString text;
    // A picture without a cursor leaves the line blank, since the hint on how to click is of no
    // use there.
    if (!cursors[0] && !interactive)
        return;
    if (cursors[0] && cursors[1])
        text = tr("Cursor: step %1   Second cursor: step %2   Distance: %3 steps")
                   .arg(*cursors[0])
                   .arg(*cursors[1])
                   .arg(std::max(*cursors[0], *cursors[1]) - std::min(*cursors[0], *cursors[1]));
    else if (cursors[0])
        text = tr("Cursor: step %1 (Shift+click sets a second cursor)").arg(*cursors[0]);
    else
        text = tr("Click the traces to set a cursor. Ctrl+wheel or +/- zooms in time.");
    painter.setPen(cursors[0] ? look.text : look.unknown);
    painter.drawText(QRect(kGap, 0, width() - 2 * kGap, readoutHeight()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Ticks at a round number of steps, far enough apart for their numbers, with a faint line
// down through the rows.
void TimingDiagram::paintScale(QPainter& painter, const Look& look, int bottom) const {
    // Sized for the newest step's number, so the tick spacing widens as the recording gets longer.
    const int labelWidth =
        fontMetrics().horizontalAdvance(QString::number(recording.newest())) + 3 * kGap;
    const uint64_t every = tickEvery(pixelsPerStep, labelWidth);
    const int top = readoutHeight();
    const int right = traceLeft() + traceWidth();
    painter.setPen(look.text);
    painter.drawText(QRect(kGap, top, nameWidth(), scaleHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                     tr("Step"));
    // The first multiple of `every` at or after leftStep: from 103 with ticks every 10, 7 is added
    // to give 110. The outer remainder turns a full 10 into 0, so 100 stays 100.
    const uint64_t first = leftStep + (every - leftStep % every) % every;
    for (uint64_t step = first; columnOf(step) < right; step += every) {
        const int x = columnOf(step);
        // Filled: the raster engine draws a long vertical line pixel by pixel.
        painter.fillRect(x, rowsTop(), 1, bottom - rowsTop(), look.grid);
        painter.drawLine(x, rowsTop() - 5, x, rowsTop() - 1);
        painter.drawText(QRect(x + 2, top, labelWidth, scaleHeight() - 4),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(step));
    }
    painter.drawLine(traceLeft(), rowsTop() - 1, right, rowsTop() - 1);
}

// The row's wave, one pixel column at a time, drawn as a few lines: a level held is one
// line, a change an edge, a column that holds changes an edge too.
void TimingDiagram::paintRow(QPainter& painter, const Look& look, std::size_t row, int top,
                             bool withName) const {
    // Striped by the row's index in the recording, not its place on screen, so a row keeps its
    // band while scrolling.
    if (row % 2 == 1)
        painter.fillRect(0, top, traceLeft() + traceWidth(), rowHeight(), look.band);
    if (withName) {
        painter.setPen(look.text);
        painter.drawText(QRect(kGap, top, nameWidth() - kGap, rowHeight()),
                         Qt::AlignLeft | Qt::AlignVCenter, shownNames[row]);
    }
    if (cursors[0] && withName) {
        const Trace atCursor = recording.level(row, *cursors[0]);
        // Text in the wire colours needs them darker to read on a light background.
        painter.setPen(atCursor == Trace::High  ? look.high.darker(160)
                       : atCursor == Trace::Low ? look.low.darker(130)
                                                : look.unknown);
        painter.drawText(QRect(nameWidth(), top, traceLeft() - nameWidth(), rowHeight()),
                         Qt::AlignCenter, levelText(atCursor));
    }

    const int high = top + highOffset();
    const int low = top + lowOffset();
    const int mid = (high + low) / 2;
    // Lines are gathered by kind and drawn together at the end, so that each kind needs its pen
    // set only once.
    std::array<QList<QLine>, 3> lines; // high, low, not recorded
    // Nothing after the newest step: it has not happened yet.
    const uint64_t newest = recording.newest();
    // Ends the wave at the newest step or the right edge, whichever comes first: newest 199 from
    // leftStep 120 at 8 pixels a step is 640 pixels. A newest step left of the view is handled
    // apart because the unsigned difference would wrap.
    const int width =
        newest < leftStep
            ? 0
            : std::min(traceWidth(),
                       static_cast<int>(
                           std::ceil(static_cast<double>(newest + 1 - leftStep) * pixelsPerStep)));
    // Empty until the first column is done, so that column gets no edge for a change from nothing.
    std::optional<Trace> before;
    int runStart = 0;
    // A value that no real first step matches, so the first column always looks up its level.
    uint64_t lastFirst = UINT64_MAX;
    Trace trace = Trace::NotRecorded;
    // Closes the run that started at runStart and stops one column before `end`: a run from 0 to 8
    // covers columns 0 to 7. A mixed run adds no line, as its columns are already drawn as edges.
    const auto endRun = [&](int end) {
        if (!before || end <= runStart)
            return;
        const int x0 = traceLeft() + runStart;
        const int x1 = traceLeft() + end - 1;
        if (*before == Trace::High)
            lines[0].append(QLine(x0, high, x1, high));
        else if (*before == Trace::Low)
            lines[1].append(QLine(x0, low, x1, low));
        else if (*before == Trace::NotRecorded)
            lines[2].append(QLine(x0, mid, x1, mid));
    };
    for (int x = 0; x < width; ++x) {
        // Zoomed in, a column lies inside one step; zoomed out, it covers the steps up to
        // the next column's.
        const uint64_t first = leftStep + static_cast<uint64_t>(x / pixelsPerStep);
        // At 8 pixels a step, columns 0 to 7 all have first equal to leftStep. At a quarter pixel
        // a step, column 0 has next 4 steps on and so covers four steps, the last being leftStep +
        // 3.
        const uint64_t next = leftStep + static_cast<uint64_t>((x + 1) / pixelsPerStep);
        const uint64_t last = next > first ? next - 1 : first;
        // Columns within the same step reuse the level, so a zoomed in step is looked up once and
        // not once per pixel.
        if (first != lastFirst)
            trace = recording.span(row, first, last);
        lastFirst = first;
        // Mixed columns are not skipped even when they follow each other, because each draws its
        // own edge and together they fill a solid block.
        if (before && trace == *before && trace != Trace::Mixed)
            continue;
        endRun(x);
        const int px = traceLeft() + x;
        // A full-height edge marks a change between recorded levels; next to a stretch without a
        // record there is none, as no change is known there. A fall to low takes the low colour, a
        // rise or a mixed column the high one.
        const bool edge = trace == Trace::Mixed ||
                          (before && *before != Trace::NotRecorded && trace != Trace::NotRecorded);
        if (edge)
            lines[trace == Trace::Low ? 1 : 0].append(QLine(px, high, px, low));
        before = trace;
        runStart = x;
    }
    // The last run has no change after it to close it, so it is closed at the end of the wave.
    endRun(width);
    const QColor colours[] = {look.high, look.low, look.unknown};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Stretches without a record stay one pixel wide and dotted whatever the trace width, so
        // they take the pen path below.
        const int width = i == 2 ? 1 : look.traceWidth;
        if (width > 1) {
            // Filled: a wide line is stroked as a path, at many times the cost of a fill.
            for (const QLine& line : lines[i])
                painter.fillRect(lineCover(line, width), colours[i]);
            continue;
        }
        painter.setPen(QPen(colours[i], width, i == 2 ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(lines[i]);
    }
}

// A cursor stands in the middle of its step's column.
void TimingDiagram::paintCursors(QPainter& painter, const Look& look, int bottom) const {
    for (int which = 0; which < 2; ++which) {
        // A cursor before the left edge would have a column among the names, so it is skipped
        // rather than drawn there.
        if (!cursors[which] || *cursors[which] < leftStep)
            continue;
        // Half a step's width: 4 pixels at 8 a step, and nothing once a step is narrower than 2
        // pixels.
        const int x = columnOf(*cursors[which]) + static_cast<int>(pixelsPerStep / 2);
        if (x >= traceLeft() + traceWidth())
            continue;
        painter.setPen(QPen(look.cursor, 1, which == 0 ? Qt::SolidLine : Qt::DashLine));
        painter.drawLine(x, readoutHeight(), x, bottom);
    }
}

void TimingDiagram::paintNote(QPainter& painter, const Look& look, int top) const {
    if (noteHeight() == 0)
        return;
    painter.setPen(look.text);
    // As wide as the picture, so the note is shortened at the same place on screen and in an
    // exported one.
    const QRect box(kGap, top, pictureSize().width() - 2 * kGap, noteHeight());
    const QString note =
        tr("%1 more switches, clocks and lights are not watched (element menu: Watch)")
            .arg(recording.leftOut());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(note, Qt::ElideRight, box.width()));
}

void TimingDiagram::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const int x = static_cast<int>(event->position().x());
    if (event->modifiers() & Qt::ControlModifier) {
        // Each event doubles or halves the scale, whatever its size, and keeps the step under the
        // pointer in place unless following.
        if (delta.y() != 0)
            zoomAround(delta.y() > 0 ? 2.0 : 0.5, stepAt(x), x);
    } else if (delta.x() != 0 || (event->modifiers() & Qt::ShiftModifier) ||
               !!rowScroll.isHidden()) {
        // Qt reports 120 for a notch of a common wheel. Time is scrolled for a sideways wheel, for
        // Shift, or when all rows fit and the wheel has nothing else to move; turning it up goes
        // to earlier steps.
        const int notches = (delta.x() != 0 ? delta.x() : delta.y()) / 120;
        scrollTimeBy(-notches * scroll.singleStep());
    } else {
        rowScroll.setValue(rowScroll.value() - delta.y() / 120);
    }
    event->accept();
}

void TimingDiagram::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus shares its key with the equals sign, so zooming in works without
    // Shift.
    case Qt::Key_Equal:
        zoomBy(2.0);
        break;
    case Qt::Key_Minus:
        zoomBy(0.5);
        break;
    case Qt::Key_Left:
        scrollTimeBy(-scroll.singleStep());
        break;
    case Qt::Key_Right:
        scrollTimeBy(scroll.singleStep());
        break;
    case Qt::Key_Home:
        scroll.setValue(scroll.minimum());
        break;
    case Qt::Key_End:
        scroll.setValue(scroll.maximum());
        break;
    default:
        // Keys not used here go to the base class, which leaves them for the parent widget to
        // handle.
        QWidget::keyPressEvent(event);
    }
}

void TimingDiagram::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::optional<std::size_t> row = rowAt(at.y());
    // Left of the traces a press picks a row to drag or opens its menu, and returns before it can
    // set a cursor.
    if (at.x() < traceLeft() && row) {
        if (event->button() == Qt::RightButton)
            showNameMenu(*row, event->globalPosition().toPoint());
        else if (event->button() == Qt::LeftButton)
            draggedRow = row;
        return;
    }
    if (at.x() >= traceLeft() && at.y() >= readoutHeight() && event->button() == Qt::LeftButton) {
        // Shift counts only once a first cursor exists; otherwise the click sets the first. So
        // there is never a second cursor without a first, which the readout relies on.
        const bool second = (event->modifiers() & Qt::ShiftModifier) && cursors[0];
        cursors[second ? 1 : 0] = stepAt(at.x());
        // The cursor stays in view while the circuit runs on.
        follow = false;
        update();
    }
}

void TimingDiagram::mouseMoveEvent(QMouseEvent* event) {
    if (!draggedRow)
        return;
    const int y = event->position().toPoint().y();
    // Half a row is added to find the nearest gap between rows, not the row under the pointer.
    // With rows 28 high, 10 pixels down gives gap 0 and 20 pixels gives gap 1, below the first
    // row.
    const int slot = (y - rowsTop() + rowHeight() / 2) / rowHeight();
    // A gap runs from 0, above the first row, to rows(), below the last. Negative slots are raised
    // to 0 before the cast, which would turn them into huge numbers.
    dropRow = std::clamp<std::size_t>(topRow + static_cast<std::size_t>(std::max(0, slot)), 0,
                                      recording.rows());
    setCursor(Qt::ClosedHandCursor);
    update();
}

// A row dropped between two others goes there.
void TimingDiagram::mouseReleaseEvent(QMouseEvent*) {
    // dropRow is set only by a move, so a plain click on a name changes no order.
    if (draggedRow && dropRow) {
        // Turns the gap into a row index. Taking the row out shifts those below it up by one, so
        // row 1 dropped in gap 3 becomes row 2, while row 3 dropped in gap 1 becomes row 1.
        const std::size_t to = *dropRow > *draggedRow ? *dropRow - 1 : *dropRow;
        recording.moveRow(*draggedRow, std::min(to, recording.rows() - 1));
    }
    draggedRow.reset();
    dropRow.reset();
    unsetCursor();
    // The names need no call here: after a move the addresses no longer match, and paintEvent()
    // measures the rows again.
    update();
}

void TimingDiagram::showNameMenu(std::size_t row, QPoint at) {
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu outlives this function and deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The element is kept rather than the row number, which may stand for another element by the
    // time the action is chosen.
    const Primitive* element = &recording.element(row);
    menu->addAction(tr("Stop Watching"), this, [this, element] {
        // Asked again when the action runs, since the watching may have ended while the menu was
        // open.
        if (recording.watches(*element))
            recording.stopWatching(*element);
        recordingChanged();
    });
    menu->popup(at);
}
