/*
 * Lets the user choose a clock rate with a scroll bar and a spin box that follow each other, and
 * describes the rate below them. Execute fills the widgets from the caller's buffer and runs the
 * dialog; accept copies them back, so cancelling leaves the buffer as it was. The buffer is
 * borrowed and must outlive the run.
 */
#include "TRateDialog.h"

#include "ElementDescriptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kLineStep = 1;
constexpr int kPageStep = 10;

} // namespace

TRateDialog::TRateDialog(QWidget* parent, RateBuffer* options, int stepsPerSecond)
    : QDialog(parent), buffer(options), speed(stepsPerSecond),
      scrollBar(new QScrollBar(Qt::Horizontal, this)), spinBox(new QSpinBox(this)) {
    setWindowTitle(tr("CLOCK SET"));

    scrollBar->setSingleStep(kLineStep);
    scrollBar->setPageStep(kPageStep);
    // Tab moves between the spin box and the two buttons.
    scrollBar->setFocusPolicy(Qt::NoFocus);
    spinBox->setAccessibleName(tr("Rate"));

    auto* title = new QLabel(tr("Set clock rate"), this);
    title->setAlignment(Qt::AlignHCenter);

    auto* ends = new QHBoxLayout;
    ends->addWidget(new QLabel(tr("Slow"), this));
    ends->addStretch();
    ends->addWidget(new QLabel(tr("Fast"), this));

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    connect(ok, &QPushButton::clicked, this, &TRateDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &TRateDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    period = new QLabel(this);
    period->setAlignment(Qt::AlignHCenter);
    connect(scrollBar, &QScrollBar::valueChanged, this, &TRateDialog::thumbMoved);
    connect(spinBox, &QSpinBox::valueChanged, this, &TRateDialog::rateTyped);
    auto* slider = new QHBoxLayout;
    slider->addWidget(scrollBar);
    slider->addWidget(spinBox);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(ends);
    layout->addLayout(slider);
    layout->addWidget(period);
    layout->addLayout(buttons);
    // The user cannot resize the dialog: its size follows the layout's size hint, which the
    // minimum widths set below feed.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    scrollBar->setMinimumWidth(3 * ok->sizeHint().width());
    // Wide enough for the longest text, so that the dialog keeps its size as the rate
    // changes.
    period->setMinimumWidth(
        period->fontMetrics().horizontalAdvance(describeClockRate(kMaxTypedRate, speed)));
}

QString TRateDialog::periodText() const {
    return describeClockRate(spinBox->value(), speed);
}

void TRateDialog::thumbMoved(int position) {
    // Without the blocker the new value would call rateTyped, which would set the scroll bar again
    // in the middle of its own move.
    const QSignalBlocker quiet(spinBox);
    spinBox->setValue(RateBuffer::rateAt(position));
    showPeriod();
}

// A rate beyond the scroll bar's range leaves the thumb at the nearer end.
void TRateDialog::rateTyped(int rate) {
    // Here the blocker protects the typed rate: a 12 puts the thumb at the end for 10, and
    // thumbMoved would then overwrite the 12 with that end's rate.
    const QSignalBlocker quiet(scrollBar);
    scrollBar->setValue(RateBuffer::positionOf(rate));
    showPeriod();
}

void TRateDialog::showPeriod() {
    period->setText(periodText());
}

int TRateDialog::Execute() {
    // Filled anew on each run, so a second run shows the buffer and not what was left in the
    // widgets.
    transferIn();
    return exec();
}

void TRateDialog::accept() {
    // Comes before the base class closes the dialog, so the buffer is up to date when Execute
    // returns.
    transferOut();
    QDialog::accept();
}

// A rate below 1 from a file is shown as it is, so the range reaches down to it.
void TRateDialog::transferIn() {
    const QSignalBlocker quietBar(scrollBar);
    const QSignalBlocker quietSpin(spinBox);
    // The ranges go first because setValue clamps to the range in force. With signals blocked, the
    // text has to be refreshed by hand at the end.
    scrollBar->setRange(buffer->myscrollbar.LowValue, buffer->myscrollbar.HighValue);
    scrollBar->setValue(buffer->myscrollbar.Position);
    // A rate of -3 makes the range start at -3, a rate of 5 leaves it at 1.
    spinBox->setRange(std::min<int>(1, buffer->rate), kMaxTypedRate);
    spinBox->setValue(buffer->rate);
    showPeriod();
}

void TRateDialog::transferOut() {
    buffer->myscrollbar.LowValue = static_cast<int16_t>(scrollBar->minimum());
    buffer->myscrollbar.HighValue = static_cast<int16_t>(scrollBar->maximum());
    buffer->myscrollbar.Position = static_cast<int16_t>(scrollBar->value());
    buffer->rate = static_cast<int16_t>(spinBox->value());
}
