#pragma once

#include "RateBuffer.h"

#include <QDialog>

class QLabel;
class QScrollBar;
class QSpinBox;

// The modal "CLOCK SET" dialog. It shows the buffer's range, position and rate when it
// runs and writes them back into the buffer only when the user confirms with OK. The
// scroll bar covers rates 1 to 10; the spin box beside it takes any rate a file may hold,
// and a rate beyond the scroll bar stays as it is until the user changes it. Seconds are
// given at the window's speed.
class TRateDialog : public QDialog {
    Q_OBJECT

public:
    TRateDialog(QWidget* parent, RateBuffer* options, int stepsPerSecond);

    // Runs the dialog modally; QDialog::Accepted after OK, QDialog::Rejected otherwise.
    int Execute();
    void accept() override;

    QScrollBar* rateScrollBar() const { return scrollBar; }
    QSpinBox* rateSpinBox() const { return spinBox; }
    // What the chosen rate means: how long each level lasts and the clock's period, in
    // steps and in seconds at the window's speed.
    QString periodText() const;

private:
    void transferIn();
    void transferOut();
    void thumbMoved(int position);
    void rateTyped(int rate);
    void showPeriod();

    RateBuffer* buffer;
    int speed;
    QScrollBar* scrollBar;
    QSpinBox* spinBox;
    QLabel* period = nullptr;
};
