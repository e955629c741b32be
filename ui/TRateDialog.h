#pragma once

#include "RateBuffer.h"

#include <QDialog>

class QLabel;
class QScrollBar;

// The modal "CLOCK SET" dialog. It shows the buffer's range and position when it runs and
// writes the scroll bar back into the buffer only when the user confirms with OK.
class TRateDialog : public QDialog {
    Q_OBJECT

public:
    TRateDialog(QWidget* parent, RateBuffer* options);

    // Runs the dialog modally; QDialog::Accepted after OK, QDialog::Rejected otherwise.
    int Execute();
    void accept() override;

    QScrollBar* rateScrollBar() const { return scrollBar; }
    // What the thumb's position means: the clock's period in steps and in seconds.
    QString periodText() const;

private:
    void transferIn();
    void transferOut();
    void showPeriod();

    RateBuffer* buffer;
    QScrollBar* scrollBar;
    QLabel* period = nullptr;
};
