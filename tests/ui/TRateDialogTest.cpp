/*
 * Drives the modal clock-rate dialog as a user would and checks both what it shows and what it
 * leaves in the RateBuffer it was given. A test fills a buffer for a rate, hands its address to a
 * dialog, acts on the widgets from a callback inside the modal loop, and looks at the result or
 * the buffer once the loop has ended. Underneath lies one mapping: the thumb runs opposite to the
 * rate, thumb = MAX_RATE + 1 - rate, so with MAX_RATE at 10 a rate of 3 stands at 8. Rates outside
 * 1 to 10 have no thumb position of their own and are kept beside it.
 */
#include "ui/TRateDialog.h"
#include "ScrollBarParts.h"
#include "ui/StepPacer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The expected texts of the tests that use this speed are worked out for 100 steps a second, as in
// 20 steps = 0.20 s, so another default would change their seconds.
constexpr int kStartSpeed = StepPacer::kDefaultSpeed;

// Runs the dialog modally and, once it is up, lets the test act on it as a user would. A
// dialog the interaction left open (a failed check returns early) is cancelled so the test
// cannot hang.
int runDialog(TRateDialog& dialog, std::function<void(TRateDialog&)> interact) {
    // The timer must be set before Execute, which blocks: its zero delay lets it fire only once
    // the dialog's event loop runs. With the dialog as context object, it cannot fire after the
    // dialog is destroyed.
    QTimer::singleShot(0, &dialog, [&dialog, interact] {
        // A failed QCOMPARE or QVERIFY in the callback leaves only the callback, so the test
        // function still goes on to its own checks after runDialog.
        interact(dialog);
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
    // Callbacks may capture the test's locals by reference, as this call returns only after the
    // dialog has closed.
    return dialog.Execute();
}

// Matches the whole caption, including any mnemonic ampersand, and gives null if no button has it.
// The callers use the result unchecked, so a renamed button needs its new text here.
QPushButton* button(TRateDialog& dialog, const QString& text) {
    for (auto* candidate : dialog.findChildren<QPushButton*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

// The dialogs take the address of the buffer made here, so the tests declare the buffer before the
// dialog and it outlives it.
RateBuffer bufferForRate(int rate) {
    RateBuffer buffer;
    buffer.fillForRate(rate);
    return buffer;
}

} // namespace

// Holds no state: each test makes its own buffer and dialog. Qt Test calls a slot ending in _data
// first and then runs the slot of the same name once for each row it added.
class TRateDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsItsTextsAndTheBufferRange();
    void okWithoutTouchingKeepsTheRate();
    void okAndEnterWriteTheThumbBack_data();
    void okAndEnterWriteTheThumbBack();
    void cancellingLeavesTheBufferAlone_data();
    void cancellingLeavesTheBufferAlone();
    void clicksOnTheScrollBarStepByLineAndPage_data();
    void clicksOnTheScrollBarStepByLineAndPage();
    void ratesBeyondTheScrollBarAreShownAndKept_data();
    void ratesBeyondTheScrollBarAreShownAndKept();
    void typedRatesMoveTheThumb_data();
    void typedRatesMoveTheThumb();
    void reopeningShowsTheRateChosenLast();
    void tabSkipsTheScrollBar();
    void periodBesideTheScrollBarFollowsTheThumb_data();
    void periodBesideTheScrollBarFollowsTheThumb();
    void secondsAreAtTheWindowSpeed_data();
    void secondsAreAtTheWindowSpeed();
};

// A level lasts ten times the rate in steps, at least 1, and a period is two levels. Seconds are
// the period divided by the speed, with decimals fine enough for one step: rate 3 gives 60 steps,
// which at 10 a second is 6.0 s, while 20 steps at 1000 a second is 0.020 s.
void TRateDialogTest::secondsAreAtTheWindowSpeed_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 step a second")
        << 1 << 1 << "each level lasts 10 steps; period 20 steps = 20 s";
    QTest::newRow("10 steps a second")
        << 10 << 3 << "each level lasts 30 steps; period 60 steps = 6.0 s";
    QTest::newRow("1000 steps a second")
        << 1000 << 1 << "each level lasts 10 steps; period 20 steps = 0.020 s";
    QTest::newRow("1000 steps a second, fastest clock")
        << 1000 << 0 << "each level lasts 1 steps; period 2 steps = 0.002 s";
    QTest::newRow("1 step a second, slowest clock")
        << 1 << 3276 << "each level lasts 32760 steps; period 65520 steps = 65520 s";
    QTest::newRow("Maximum") << StepPacer::kMaximum << 7
                             << "each level lasts 70 steps; period 140 steps";
}

// The seconds a clock's period takes depend on how fast its window runs; at Maximum only
// the computer knows, so the text gives steps alone.
void TRateDialogTest::secondsAreAtTheWindowSpeed() {
    QFETCH(int, speed);
    QFETCH(int, rate);
    QFETCH(QString, text);
    RateBuffer buffer = bufferForRate(rate);
    TRateDialog dialog(nullptr, &buffer, speed);
    runDialog(dialog, [&](TRateDialog& d) {
        QCOMPARE(d.periodText(), text);
        d.reject();
    });
}

void TRateDialogTest::periodBesideTheScrollBarFollowsTheThumb_data() {
    QTest::addColumn<int>("thumb");
    QTest::addColumn<QString>("text");
    // Thumb 10 is rate 1, thumb 6 is rate 5 and thumb 1 is rate 10, hence 10, 50 and 100 steps a
    // level.
    QTest::newRow("Fast") << 10 << "each level lasts 10 steps; period 20 steps = 0.20 s";
    QTest::newRow("middle") << 6 << "each level lasts 50 steps; period 100 steps = 1.00 s";
    QTest::newRow("Slow") << 1 << "each level lasts 100 steps; period 200 steps = 2.00 s";
}

void TRateDialogTest::periodBesideTheScrollBarFollowsTheThumb() {
    QFETCH(int, thumb);
    QFETCH(QString, text);
    // Rate 3 puts the thumb at 8, which no row uses, so setValue really moves it and the change
    // signal is sent.
    RateBuffer buffer = bufferForRate(3);
    TRateDialog dialog(nullptr, &buffer, kStartSpeed);
    runDialog(dialog, [&](TRateDialog& d) {
        QCOMPARE(d.periodText(),
                 QStringLiteral("each level lasts 30 steps; period 60 steps = 0.60 s"));
        d.rateScrollBar()->setValue(thumb);
        // The label itself is looked up, as periodText() alone would not prove that the text on
        // screen was refreshed.
        QLabel* shown = nullptr;
        for (auto* label : d.findChildren<QLabel*>())
            if (label->text().startsWith("each level"))
                shown = label;
        QVERIFY(shown);
        QCOMPARE(shown->text(), text);
        QCOMPARE(d.rateSpinBox()->value(), RateBuffer::rateAt(thumb));
        // The spin box beside the scroll bar, on its row; the text below both.
        const QRect bar = d.rateScrollBar()->geometry();
        const QRect spin = d.rateSpinBox()->geometry();
        QVERIFY(spin.left() >= bar.right());
        // Two vertical spans overlap when each begins no lower than the other ends; this allows
        // the widgets different heights on one row.
        QVERIFY(spin.top() <= bar.bottom() && spin.bottom() >= bar.top());
        QVERIFY(shown->geometry().top() > bar.bottom());
        d.reject();
    });
}

void TRateDialogTest::showsItsTextsAndTheBufferRange() {
    RateBuffer buffer = bufferForRate(4);
    TRateDialog dialog(nullptr, &buffer, kStartSpeed);
    QStringList labels;
    runDialog(dialog, [&labels](TRateDialog& d) {
        // The search gives labels in child order, and the list is compared whole below, so an
        // added or reordered label fails the test.
        for (auto* label : d.findChildren<QLabel*>()) {
            labels << label->text();
        }
        QCOMPARE(d.rateScrollBar()->minimum(), 1);
        QCOMPARE(d.rateScrollBar()->maximum(), MAX_RATE);
        // 10 + 1 - 4 = 7. The spin box beside it shows the rate itself and reaches far past the
        // scroll bar's range.
        QCOMPARE(d.rateScrollBar()->value(), 7);
        QCOMPARE(d.rateSpinBox()->value(), 4);
        QCOMPARE(d.rateSpinBox()->minimum(), 1);
        QCOMPARE(d.rateSpinBox()->maximum(), 3276);
        QVERIFY(button(d, "OK")->isDefault());
        QVERIFY(!button(d, "Cancel")->isDefault());
        d.reject();
    });
    QCOMPARE(dialog.windowTitle(), QString("CLOCK SET"));
    QCOMPARE(labels, (QStringList{"Set clock rate", "Slow", "Fast",
                                  "each level lasts 40 steps; period 80 steps = 0.80 s"}));
    QCOMPARE(dialog.rateScrollBar()->orientation(), Qt::Horizontal);
}

void TRateDialogTest::okWithoutTouchingKeepsTheRate() {
    RateBuffer buffer = bufferForRate(1);
    TRateDialog dialog(nullptr, &buffer, kStartSpeed);
    int result = runDialog(dialog, [](TRateDialog& d) {
        // Rate 1, the fastest on the scroll bar, stands at its right end.
        QCOMPARE(d.rateScrollBar()->value(), MAX_RATE);
        QTest::mouseClick(button(d, "OK"), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(buffer.myscrollbar.Position, int16_t(10));
    QCOMPARE(buffer.chosenRate(), 1);
}

void TRateDialogTest::okAndEnterWriteTheThumbBack_data() {
    QTest::addColumn<bool>("byEnterKey");
    QTest::addColumn<int>("thumb");
    QTest::addColumn<int>("rate");
    QTest::newRow("OK at Slow") << false << 1 << 10;
    QTest::newRow("OK in the middle") << false << 4 << 7;
    QTest::newRow("Enter at Slow") << true << 1 << 10;
}

void TRateDialogTest::okAndEnterWriteTheThumbBack() {
    QFETCH(bool, byEnterKey);
    QFETCH(int, thumb);
    QFETCH(int, rate);
    // Starts at thumb 10, away from the rows' 1 and 4, so an unwritten buffer would be noticed.
    RateBuffer buffer = bufferForRate(1);
    TRateDialog dialog(nullptr, &buffer, kStartSpeed);
    int result = runDialog(dialog, [&](TRateDialog& d) {
        d.rateScrollBar()->setValue(thumb);
        if (byEnterKey) {
            // The key goes to the dialog, not to a button, so it is the default button that has to
            // answer it.
            QTest::keyClick(&d, Qt::Key_Return);
        } else {
            QTest::mouseClick(button(d, "OK"), Qt::LeftButton);
        }
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(int(buffer.myscrollbar.Position), thumb);
    // The ends of the range must come through the write-back unchanged along with the position.
    QCOMPARE(int(buffer.myscrollbar.LowValue), 1);
    QCOMPARE(int(buffer.myscrollbar.HighValue), MAX_RATE);
    QCOMPARE(buffer.chosenRate(), rate);
}

void TRateDialogTest::cancellingLeavesTheBufferAlone_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "cancel";
    QTest::newRow("Escape key") << "escape";
    QTest::newRow("close box") << "close";
}

void TRateDialogTest::cancellingLeavesTheBufferAlone() {
    QFETCH(QString, how);
    RateBuffer buffer = bufferForRate(3);
    TRateDialog dialog(nullptr, &buffer, kStartSpeed);
    int result = runDialog(dialog, [&how](TRateDialog& d) {
        // Moves the thumb from 8 to 1 first; without a pending change, a wrong write-back on
        // cancelling would go unseen.
        d.rateScrollBar()->setValue(1);
        if (how == "cancel") {
            QTest::mouseClick(button(d, "Cancel"), Qt::LeftButton);
        } else if (how == "escape") {
            QTest::keyClick(&d, Qt::Key_Escape);
        } else {
            // QDialog turns closing into a rejection, so the result is the same as for the other
            // two ways.
            d.close();
        }
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(buffer.myscrollbar.Position, int16_t(8));
    QCOMPARE(buffer.chosenRate(), 3);
}

void TRateDialogTest::clicksOnTheScrollBarStepByLineAndPage_data() {
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // One click on the shaft crosses the whole range, 10 to 1, so a page is at least 9. From 5 the
    // same page would overshoot and has to stop at 10. The arrows move by 1.
    QTest::newRow("shaft left of the thumb") << int(QStyle::SC_ScrollBarSubPage) << 10 << 1;
    QTest::newRow("shaft right of the thumb") << int(QStyle::SC_ScrollBarAddPage) << 1 << 10;
    QTest::newRow("shaft from the middle") << int(QStyle::SC_ScrollBarAddPage) << 5 << 10;
    QTest::newRow("left arrow") << int(QStyle::SC_ScrollBarSubLine) << 5 << 4;
    QTest::newRow("right arrow") << int(QStyle::SC_ScrollBarAddLine) << 5 << 6;
}

void TRateDialogTest::clicksOnTheScrollBarStepByLineAndPage() {
    QFETCH(int, part);
    QFETCH(int, from);
    QFETCH(int, to);
    // The mapping is its own inverse, so this rate opens the dialog with the thumb at from: for 5
    // it is rate 6, and 11 - 6 = 5.
    RateBuffer buffer = bufferForRate(MAX_RATE + 1 - from);
    TRateDialog dialog(nullptr, &buffer, kStartSpeed);
    runDialog(dialog, [part](TRateDialog& d) {
        QScrollBar* bar = d.rateScrollBar();
        // The part travels as an int, which needs no metatype registration for the data column,
        // and is turned back into a sub-control here.
        QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(bar, QStyle::SubControl(part)));
        QTest::mouseClick(button(d, "OK"), Qt::LeftButton);
    });
    QCOMPARE(int(buffer.myscrollbar.Position), to);
}

void TRateDialogTest::ratesBeyondTheScrollBarAreShownAndKept_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("thumb");
    QTest::addColumn<QString>("text");
    // 11 - 0 = 11 and 11 + 5 = 16 lie past the right end, so the thumb stands at 10; 11 - 20 = -9
    // lies past the left one, so it stands at 1. Zero and negative rates last the minimum of 1
    // step a level.
    QTest::newRow("rate 0") << 0 << 10 << "each level lasts 1 steps; period 2 steps = 0.02 s";
    QTest::newRow("negative rate")
        << -5 << 10 << "each level lasts 1 steps; period 2 steps = 0.02 s";
    QTest::newRow("rate 20") << 20 << 1 << "each level lasts 200 steps; period 400 steps = 4.00 s";
    QTest::newRow("highest rate") << 3276 << 1
                                  << "each level lasts 32760 steps; period 65520 steps = 655.20 s";
}

// The thumb stands at the nearer end, the spin box and the text show the rate itself, and
// OK keeps it.
void TRateDialogTest::ratesBeyondTheScrollBarAreShownAndKept() {
    QFETCH(int, rate);
    QFETCH(int, thumb);
    QFETCH(QString, text);
    RateBuffer buffer = bufferForRate(rate);
    TRateDialog dialog(nullptr, &buffer, kStartSpeed);
    const int result = runDialog(dialog, [&](TRateDialog& d) {
        QCOMPARE(d.rateScrollBar()->value(), thumb);
        // The spin box has to show 0 and -5 too, although its minimum is 1 when the dialog opens
        // at rate 4.
        QCOMPARE(d.rateSpinBox()->value(), rate);
        QCOMPARE(d.periodText(), text);
        QTest::mouseClick(button(d, "OK"), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // Were the rate derived from the thumb on OK, 20 would come back as 10 and 0 as 1.
    QCOMPARE(buffer.chosenRate(), rate);
}

void TRateDialogTest::typedRatesMoveTheThumb_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("thumb");
    QTest::addColumn<int>("rate");
    QTest::newRow("on the scroll bar") << "4" << 7 << 4;
    QTest::newRow("beyond it") << "250" << 1 << 250;
    // The fourth 9 would exceed the spin box's maximum of 3276, so that keystroke is refused and
    // 999 remains.
    QTest::newRow("beyond the file's range") << "9999" << 1 << 999;
}

// Typing a rate moves the thumb to it, or to the Slow end for a rate beyond it; moving the
// thumb afterwards sets the rate it stands for.
void TRateDialogTest::typedRatesMoveTheThumb() {
    QFETCH(QString, typed);
    QFETCH(int, thumb);
    QFETCH(int, rate);
    RateBuffer buffer = bufferForRate(1);
    TRateDialog dialog(nullptr, &buffer, kStartSpeed);
    runDialog(dialog, [&](TRateDialog& d) {
        QSpinBox* spin = d.rateSpinBox();
        // With the old text selected, the first key replaces it instead of adding to it.
        spin->selectAll();
        // The value follows while typing, so 250 passes through 2 and 25. At 25 the thumb is
        // already at 1; if that fed its own rate of 10 back into the spin box, the remaining digit
        // would not make 250.
        QTest::keyClicks(spin, typed);
        QCOMPARE(spin->value(), rate);
        QCOMPARE(d.rateScrollBar()->value(), thumb);
        QTest::keyClick(spin, Qt::Key_Return);
    });
    QCOMPARE(buffer.chosenRate(), rate);
    QCOMPARE(int(buffer.myscrollbar.Position), thumb);

    // Opens on the same buffer, whose rate may now lie beyond the scroll bar. Thumb 9 then has to
    // replace that kept rate with 11 - 9 = 2.
    TRateDialog again(nullptr, &buffer, kStartSpeed);
    runDialog(again, [](TRateDialog& d) {
        d.rateScrollBar()->setValue(9);
        QCOMPARE(d.rateSpinBox()->value(), 2);
        d.accept();
    });
    QCOMPARE(buffer.chosenRate(), 2);
}

void TRateDialogTest::reopeningShowsTheRateChosenLast() {
    RateBuffer buffer = bufferForRate(1);
    TRateDialog first(nullptr, &buffer, kStartSpeed);
    runDialog(first, [](TRateDialog& d) {
        d.rateScrollBar()->setValue(3);
        d.accept();
    });
    int rate = buffer.chosenRate();
    QCOMPARE(rate, 8);

    // Refilling from the chosen rate makes the round trip: thumb 3 gives rate 8, and rate 8 gives
    // thumb 3 again.
    buffer.fillForRate(rate);
    TRateDialog second(nullptr, &buffer, kStartSpeed);
    // Zero is outside the scroll bar's range, so the check below also fails if the callback never
    // got to read the thumb.
    int shown = 0;
    runDialog(second, [&shown](TRateDialog& d) {
        shown = d.rateScrollBar()->value();
        d.reject();
    });
    QCOMPARE(shown, 3);
}

void TRateDialogTest::tabSkipsTheScrollBar() {
    RateBuffer buffer = bufferForRate(1);
    TRateDialog dialog(nullptr, &buffer, kStartSpeed);
    QStringList visited;
    runDialog(dialog, [&visited](TRateDialog& d) {
        d.activateWindow();
        // Without an active window there may be no focus widget, and the loop sends its keys to
        // that widget.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Six presses go twice round three stops, which shows that the cycle closes and not only
        // that three widgets were reached.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // Focus in the spin box may be reported as the box or as its inner line edit, a child
            // of it, so both count as one stop.
            if (auto* pushed = qobject_cast<QPushButton*>(focused))
                visited << pushed->text();
            else if (focused == d.rateSpinBox() || focused->parentWidget() == d.rateSpinBox())
                visited << QStringLiteral("rate");
            else
                visited << QStringLiteral("other");
        }
    });
    QCOMPARE(visited.mid(3), visited.mid(0, 3));
    // Sorted because the first stop depends on which widget had the focus at the start; only the
    // set of stops matters. A scroll bar in the cycle would appear as "other".
    QStringList cycle = visited.mid(0, 3);
    cycle.sort();
    QCOMPARE(cycle, (QStringList{"Cancel", "OK", "rate"}));
}

QTEST_MAIN(TRateDialogTest)
#include "TRateDialogTest.moc"
