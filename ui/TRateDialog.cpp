#include "TRateDialog.h"

#include "TVexaChild.h"
#include "model/Clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kLineStep = 1;
constexpr int kPageStep = 10;

} // namespace

TRateDialog::TRateDialog(QWidget* parent, RateBuffer* options)
    : QDialog(parent), buffer(options), scrollBar(new QScrollBar(Qt::Horizontal, this)) {
    setWindowTitle("CLOCK SET");

    scrollBar->setSingleStep(kLineStep);
    scrollBar->setPageStep(kPageStep);
    // Tab moves only between the two buttons.
    scrollBar->setFocusPolicy(Qt::NoFocus);

    auto* title = new QLabel("Set clock rate", this);
    title->setAlignment(Qt::AlignHCenter);

    auto* ends = new QHBoxLayout;
    ends->addWidget(new QLabel("Slow", this));
    ends->addStretch();
    ends->addWidget(new QLabel("Fast", this));

    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    connect(ok, &QPushButton::clicked, this, &TRateDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &TRateDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    period = new QLabel(this);
    // Wide enough for the longest text, so that the dialog keeps its size while the
    // thumb moves.
    period->setMinimumWidth(
        period->fontMetrics().horizontalAdvance(QStringLiteral("Period: 100 steps = 1.00 s")));
    connect(scrollBar, &QScrollBar::valueChanged, this, &TRateDialog::showPeriod);
    auto* slider = new QHBoxLayout;
    slider->addWidget(scrollBar);
    slider->addWidget(period);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(ends);
    layout->addLayout(slider);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    scrollBar->setMinimumWidth(3 * ok->sizeHint().width());
}

// In seconds at the speed a window starts with.
QString TRateDialog::periodText() const {
    const int steps = RateBuffer::rateAt(scrollBar->value()) * CLOCK::kStepsPerRate;
    const double seconds = steps / double{StepPacer::kDefaultSpeed};
    return QStringLiteral("Period: %1 steps = %2 s").arg(steps).arg(seconds, 0, 'f', 2);
}

void TRateDialog::showPeriod() {
    period->setText(periodText());
}

int TRateDialog::Execute() {
    transferIn();
    return exec();
}

void TRateDialog::accept() {
    transferOut();
    QDialog::accept();
}

void TRateDialog::transferIn() {
    // Setting the range first lets the scroll bar clamp a position outside it to the nearer end.
    scrollBar->setRange(buffer->myscrollbar.LowValue, buffer->myscrollbar.HighValue);
    scrollBar->setValue(buffer->myscrollbar.Position);
    showPeriod();
}

void TRateDialog::transferOut() {
    buffer->myscrollbar.LowValue = static_cast<int16_t>(scrollBar->minimum());
    buffer->myscrollbar.HighValue = static_cast<int16_t>(scrollBar->maximum());
    buffer->myscrollbar.Position = static_cast<int16_t>(scrollBar->value());
}
