#include "StatusLine.h"

#include "KeyboardLocks.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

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
      capsIndicator(makeIndicator("CAPS", this)), numIndicator(makeIndicator("NUM", this)) {
    textArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    addWidget(textArea, 1);
    stepCounter->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stepCounter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stepCounter->setMinimumWidth(stepCounter->fontMetrics().horizontalAdvance("Steps: 000000000") +
                                 12);
    stepCounter->setToolTip(
        QStringLiteral("Steps of the active circuit since it was opened or reset"));
    addPermanentWidget(stepCounter);
    addPermanentWidget(capsIndicator);
    addPermanentWidget(numIndicator);
    setSizeGripEnabled(false);
    followKeyboardLocks();
    // The lock state can change in another window too; looking again on every key and
    // whenever the application comes back to the front keeps the indicators right.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &StatusLine::followKeyboardLocks);
}

StatusLine::~StatusLine() {
    qApp->removeEventFilter(this);
}

void StatusLine::SetText(const QString& text) {
    textArea->setText(text);
}

QString StatusLine::text() const {
    return textArea->text();
}

void StatusLine::showStepCount(std::optional<uint64_t> steps) {
    const QString text = steps ? QStringLiteral("Steps: %1").arg(*steps) : QString();
    if (stepCounter->text() != text)
        stepCounter->setText(text);
}

QString StatusLine::stepCountText() const {
    return stepCounter->text();
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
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
