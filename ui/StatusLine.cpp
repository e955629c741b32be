/*
 * Builds the status bar's labels and keeps them current from two directions. Callers push in the
 * status text, zoom and step count, while the lock indicators refresh themselves from
 * application-wide events. The labels themselves hold the state, so the text getters read back
 * exactly what is shown. Permanent labels get a minimum width up front, so that changing numbers
 * don't shift their neighbours.
 */
#include "StatusLine.h"

#include <cmath>

#include "KeyboardLocks.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <cmath>

namespace {

QLabel* makeIndicator(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 12);
    return label;
}

} // namespace

StatusLine::StatusLine(QWidget* parent)
    : QStatusBar(parent), textArea(new QLabel(this)), stepCounter(new QLabel(this)),
      zoomIndicator(makeIndicator("0000%", this)), capsIndicator(makeIndicator(tr("CAPS"), this)),
      numIndicator(makeIndicator(tr("NUM"), this)) {
    textArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Added as a normal widget, so a temporary message covers it; the permanent ones stay visible
    // beside the message.
    addWidget(textArea, 1);
    stepCounter->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stepCounter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stepCounter->setMinimumWidth(stepCounter->fontMetrics().horizontalAdvance(
                                     tr("Steps: %1").arg(QStringLiteral("000000000"))) +
                                 12);
    stepCounter->setToolTip(tr("Steps of the active circuit since it was opened or reset"));
    addPermanentWidget(stepCounter);
    // The sample text served only to set the minimum width, which stays after the text is cleared.
    zoomIndicator->setText(QString());
    zoomIndicator->setToolTip(tr("Zoom of the active circuit"));
    addPermanentWidget(zoomIndicator);
    addPermanentWidget(capsIndicator);
    addPermanentWidget(numIndicator);
    setSizeGripEnabled(false);
    // No event has arrived yet, so the first state is fetched here.
    followKeyboardLocks();
    // The lock state can change in another window too; looking again on every key and
    // whenever the application comes back to the front keeps the indicators right.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &StatusLine::followKeyboardLocks);
}

// Uses the application object, so the bar must be destroyed before it.
StatusLine::~StatusLine() {
    qApp->removeEventFilter(this);
}

void StatusLine::SetText(const QString& text) {
    textArea->setText(text);
}

QString StatusLine::text() const {
    return textArea->text();
}

// Below 10% a decimal, so that a fitted large circuit does not read 0%.
void StatusLine::showZoom(std::optional<double> zoom) {
    QString text;
    // 0.045 reads 4.5% and 0.333 reads 33%; exactly 0.1 takes the whole-number form, 10%.
    if (zoom)
        text = *zoom < 0.1 ? QStringLiteral("%1%").arg(*zoom * 100, 0, 'f', 1)
                           : QStringLiteral("%1%").arg(std::lround(*zoom * 100));
    if (zoomIndicator->text() != text)
        zoomIndicator->setText(text);
}

QString StatusLine::zoomText() const {
    return zoomIndicator->text();
}

void StatusLine::showStepCount(std::optional<uint64_t> steps, double stepsPerSecond) {
    QString text;
    // 1500 steps at 99.6 a second read "Steps: 1500 (100 a second)". A count of zero still shows,
    // since only a missing count empties the label.
    if (steps && stepsPerSecond > 0)
        text = tr("Steps: %1 (%2 a second)").arg(*steps).arg(std::llround(stepsPerSecond));
    else if (steps)
        text = tr("Steps: %1").arg(*steps);
    if (stepCounter->text() != text)
        stepCounter->setText(text);
}

QString StatusLine::stepCountText() const {
    return stepCounter->text();
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
    // By the release, the press that toggles a lock has already happened. The event is passed on,
    // so the key still reaches its widget.
    if (event->type() == QEvent::KeyRelease)
        followKeyboardLocks();
    return QStatusBar::eventFilter(watched, event);
}

// An indicator is grayed while its lock is off, or when the platform does not tell.
void StatusLine::followKeyboardLocks() {
    const LockState locks = queryKeyboardLocks().value_or(LockState{});
    capsIndicator->setEnabled(locks.capsLock);
    numIndicator->setEnabled(locks.numLock);
}
