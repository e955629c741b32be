#include "TimingDiagram.h"

#include "draw/WirePens.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kMostPixelsPerStep = 32;
constexpr double kFewestPixelsPerStep = 1.0 / 4096;

QColor colourOf(Level level) {
    const TColor c = wirePen(level).color;
    return {c.red, c.green, c.blue};
}

QString levelText(Trace trace) {
    return trace == Trace::High  ? QStringLiteral("1")
           : trace == Trace::Low ? QStringLiteral("0")
                                 : TimingDiagram::tr("not recorded");
}
} // namespace

TimingDiagram::TimingDiagram(TimingRecording& r, QWidget* parent)
    : QWidget(parent), recording(r), scroll(Qt::Horizontal, this) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 120);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&scroll, &QScrollBar::valueChanged, this, &TimingDiagram::scrolled);
    recordingChanged();
}

int TimingDiagram::nameWidth() const {
    return fontMetrics().horizontalAdvance(QStringLiteral("SWITCH_00000")) + 8;
}
int TimingDiagram::rowHeight() const {
    return fontMetrics().height() * 3 / 2 + 4;
}
int TimingDiagram::scaleHeight() const {
    return fontMetrics().height() * 2 + 6;
}
int TimingDiagram::traceWidth() const {
    return std::max(1, width() - nameWidth());
}

uint64_t TimingDiagram::stepsShown() const {
    return static_cast<uint64_t>(std::ceil(traceWidth() / pixelsPerStep));
}

uint64_t TimingDiagram::stepAt(int x) const {
    return leftStep + static_cast<uint64_t>(std::max(0, x - nameWidth()) / pixelsPerStep);
}

int TimingDiagram::rowAt(int y) const {
    return y < scaleHeight() ? -1 : (y - scaleHeight()) / rowHeight();
}

void TimingDiagram::zoomBy(double factor) {
    const uint64_t centre = leftStep + stepsShown() / 2;
    pixelsPerStep = std::clamp(pixelsPerStep * factor, kFewestPixelsPerStep, kMostPixelsPerStep);
    const uint64_t half = stepsShown() / 2;
    leftStep = std::max(recording.oldest(), centre > half ? centre - half : 0);
    recordingChanged();
}

void TimingDiagram::recordingChanged() {
    const uint64_t newest = recording.newest();
    if (follow || leftStep < recording.oldest() || leftStep > newest) {
        const uint64_t shown = stepsShown();
        leftStep = newest + 1 > shown ? std::max(recording.oldest(), newest + 1 - shown)
                                      : recording.oldest();
    }
    updateScrollBar();
    update();
}

// The bar counts steps; a recording longer than an int can say is shown by its newest part.
void TimingDiagram::updateScrollBar() {
    updatingScroll = true;
    const uint64_t oldest = recording.oldest();
    const uint64_t span = recording.newest() - oldest;
    const uint64_t shown = stepsShown();
    scroll.setRange(0, static_cast<int>(span > shown ? span - shown + 1 : 0));
    scroll.setPageStep(static_cast<int>(std::min<uint64_t>(shown, INT32_MAX)));
    scroll.setSingleStep(std::max(1, static_cast<int>(shown / 20)));
    scroll.setValue(static_cast<int>(leftStep - oldest));
    updatingScroll = false;
}

void TimingDiagram::scrolled(int value) {
    if (updatingScroll)
        return;
    leftStep = recording.oldest() + static_cast<uint64_t>(value);
    follow = value == scroll.maximum();
    update();
}

void TimingDiagram::resizeEvent(QResizeEvent*) {
    const int h = scroll.sizeHint().height();
    scroll.setGeometry(nameWidth(), height() - h, traceWidth(), h);
    recordingChanged();
}

void TimingDiagram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().text().color());
    paintScale(painter);
    for (std::size_t row = 0; row < recording.rows(); ++row)
        paintRow(painter, row, scaleHeight() + static_cast<int>(row) * rowHeight());
    if (recording.leftOut() > 0 && recording.rows() == TimingRecording::kDefaultRows)
        painter.drawText(4, height() - 4,
                         tr("%1 more elements are not watched").arg(recording.leftOut()));
    paintCursors(painter);
}

// Ticks at a round number of steps, far enough apart for their numbers.
void TimingDiagram::paintScale(QPainter& painter) {
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8;
    uint64_t every = 1;
    while (every * pixelsPerStep < labelWidth)
        every *= every % 10 == 1 || (every % 10 == 0 && every % 20 != 0) ? 2 : 5;
    const int baseline = scaleHeight() - 4;
    for (uint64_t step = leftStep - leftStep % every; step <= leftStep + stepsShown();
         step += every) {
        if (step < leftStep)
            continue;
        const int x = nameWidth() + static_cast<int>((step - leftStep) * pixelsPerStep);
        painter.drawLine(x, baseline - 4, x, baseline + 4);
        painter.drawText(x + 2, baseline - 2, QString::number(step));
    }
}

void TimingDiagram::paintRow(QPainter& painter, std::size_t row, int top) {
    painter.setPen(palette().text().color());
    const int mid = top + rowHeight() / 2;
    painter.drawText(QRect(4, top, nameWidth() - 8, rowHeight()), Qt::AlignVCenter,
                     QString::fromStdString(recording.name(row)));
    const int high = top + 3;
    const int low = top + rowHeight() - 3;
    std::optional<Trace> before;
    for (int x = 0; x < traceWidth(); ++x) {
        const uint64_t first = leftStep + static_cast<uint64_t>(x / pixelsPerStep);
        const uint64_t last =
            std::max(first, leftStep + static_cast<uint64_t>((x + 1) / pixelsPerStep) - 1);
        const Trace trace = recording.span(row, first, last);
        const int px = nameWidth() + x;
        if (trace == Trace::NotRecorded) {
            if (x % 4 == 0)
                painter.fillRect(px, mid, 1, 1, Qt::gray);
        } else if (trace == Trace::Mixed ||
                   (before && *before != trace && *before != Trace::NotRecorded)) {
            painter.setPen(colourOf(trace == Trace::Low ? 0 : 1));
            painter.drawLine(px, high, px, low);
        } else {
            painter.setPen(colourOf(trace == Trace::High ? 1 : 0));
            painter.drawPoint(px, trace == Trace::High ? high : low);
        }
        before = trace;
    }
}

void TimingDiagram::paintCursors(QPainter& painter) {
    QString text;
    for (const auto& cursor : cursors) {
        if (!cursor || *cursor < leftStep)
            continue;
        const int x = nameWidth() + static_cast<int>((*cursor - leftStep) * pixelsPerStep);
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DashLine));
        painter.drawLine(x, scaleHeight(), x, height());
    }
    if (cursors[0]) {
        text = tr("step %1").arg(*cursors[0]);
        for (std::size_t row = 0; row < recording.rows(); ++row)
            text += QStringLiteral("  ") + QString::fromStdString(recording.name(row)) +
                    QLatin1Char('=') + levelText(recording.level(row, *cursors[0]));
    }
    if (cursors[0] && cursors[1])
        text += tr("   distance %1 steps")
                    .arg(*cursors[1] > *cursors[0] ? *cursors[1] - *cursors[0]
                                                   : *cursors[0] - *cursors[1]);
    painter.setPen(palette().text().color());
    painter.drawText(4, fontMetrics().ascent() + 2, text);
}

void TimingDiagram::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier)
        zoomBy(event->angleDelta().y() > 0 ? 2.0 : 0.5);
    else
        scroll.setValue(scroll.value() - event->angleDelta().y() / 120 * scroll.singleStep());
    event->accept();
}

void TimingDiagram::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomBy(2.0);
        break;
    case Qt::Key_Minus:
        zoomBy(0.5);
        break;
    case Qt::Key_Left:
        scroll.setValue(scroll.value() - scroll.singleStep());
        break;
    case Qt::Key_Right:
        scroll.setValue(scroll.value() + scroll.singleStep());
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TimingDiagram::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    if (at.x() < nameWidth() && row >= 0 && row < static_cast<int>(recording.rows())) {
        if (event->button() == Qt::RightButton) {
            recording.stopWatching(recording.element(static_cast<std::size_t>(row)));
            update();
        } else {
            draggedRow = row;
        }
        return;
    }
    if (at.x() >= nameWidth() && event->button() == Qt::LeftButton) {
        cursors[(event->modifiers() & Qt::ShiftModifier) && cursors[0] ? 1 : 0] = stepAt(at.x());
        update();
    }
}

void TimingDiagram::mouseReleaseEvent(QMouseEvent* event) {
    if (!draggedRow)
        return;
    const int row = std::clamp(rowAt(event->position().toPoint().y()), 0,
                               static_cast<int>(recording.rows()) - 1);
    recording.moveRow(static_cast<std::size_t>(*draggedRow), static_cast<std::size_t>(row));
    draggedRow.reset();
    update();
}
