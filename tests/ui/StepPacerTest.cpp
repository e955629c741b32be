// The pace of a running window, on a clock the test moves: every speed steps as often as
// it says over a run, a stalled window catches up only so far, Maximum works in slices
// shared by the windows at Maximum, and pictures come at most once a frame of the display
// and leave the steps as much time as they take.

#include "ui/StepPacer.h"

#include <QTest>

namespace {

constexpr int64_t kMs = 1'000'000;

} // namespace

class StepPacerTest : public QObject {
    Q_OBJECT
private slots:
    void everySpeedStepsAsOftenAsItSaysOverARun_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("interval");
        QTest::newRow("1") << 1 << 1000;
        QTest::newRow("10") << 10 << 100;
        QTest::newRow("100") << 100 << 10;
        QTest::newRow("1000") << 1000 << 16;
    }
    void everySpeedStepsAsOftenAsItSaysOverARun() {
        QFETCH(int, speed);
        QFETCH(int, interval);
        StepPacer pacer;
        pacer.setSpeed(speed, 5 * kMs);
        QCOMPARE(pacer.tickInterval(), interval);
        // Ticks a little late, as timers are, for three seconds.
        uint64_t steps = 0;
        int64_t now = 5 * kMs;
        for (; now <= 3005 * kMs; now += (interval + 1) * kMs) {
            const uint64_t due = pacer.due(now);
            steps += due;
            pacer.stepped(due, now);
        }
        const int64_t last = now - (interval + 1) * kMs;
        QCOMPARE(steps, uint64_t(1 + (last - 5 * kMs) * speed / 1'000'000'000));
        QVERIFY(qAbs(pacer.rate() - speed) <= speed * 0.1 + 2);
    }

    void aStalledWindowCatchesUpAQuarterSecondAtMost() {
        StepPacer pacer;
        pacer.setSpeed(1000, 0);
        pacer.stepped(pacer.due(0), 0);
        QCOMPARE(pacer.due(3000 * kMs), uint64_t(250));
        pacer.stepped(250, 3000 * kMs);
        QCOMPARE(pacer.due(3000 * kMs), uint64_t(0));
        QCOMPARE(pacer.due(3016 * kMs), uint64_t(16));
    }

    void startingAgainOwesOnlyTheFirstStep() {
        StepPacer pacer;
        pacer.start(0);
        pacer.stepped(pacer.due(0), 0);
        pacer.start(60'000 * kMs);
        QCOMPARE(pacer.due(60'000 * kMs), uint64_t(1));
        QCOMPARE(pacer.rate(), 0.0);
    }

    void maximumStepsInSlicesAndTicksAtOnce() {
        StepPacer pacer;
        pacer.setSpeed(StepPacer::kMaximum, 0);
        QCOMPARE(pacer.tickInterval(), 0);
        QCOMPARE(pacer.due(1000 * kMs), uint64_t(0));
        pacer.stepped(300'000, 500 * kMs);
        QCOMPARE(pacer.rate(), 600'000.0);
    }

    // The windows at Maximum share one slice per turn of the event loop, so that input
    // waits no longer however many of them run.
    void windowsAtMaximumShareTheSlice_data() {
        QTest::addColumn<int>("sharers");
        QTest::addColumn<int64_t>("slice");
        QTest::newRow("none counted") << 0 << StepPacer::kSlice;
        QTest::newRow("one") << 1 << StepPacer::kSlice;
        QTest::newRow("two") << 2 << StepPacer::kSlice / 2;
        QTest::newRow("three") << 3 << StepPacer::kSlice / 3;
    }
    void windowsAtMaximumShareTheSlice() {
        QFETCH(int, sharers);
        QFETCH(int64_t, slice);
        QVERIFY(!StepPacer::sliceSpent(100 * kMs, 100 * kMs + slice - 1, sharers));
        QVERIFY(StepPacer::sliceSpent(100 * kMs, 100 * kMs + slice, sharers));
    }

    // A slice at Maximum ends when the window's frame falls due in its turn, so that frames
    // keep to the display's rate instead of waiting for the slice to be spent. The last
    // picture began at 0 and took a millisecond.
    void aSliceEndsWhenTheFrameIsDue_data() {
        QTest::addColumn<int64_t>("lastFrameEnd"); // of any window at Maximum
        QTest::addColumn<int64_t>("sliceStart");
        QTest::addColumn<int64_t>("ends");
        QTest::addColumn<bool>("draws");
        const int64_t frame = StepPacer::kFrame;
        const int64_t slice = StepPacer::kSlice;
        QTest::newRow("due inside the slice") << kMs << frame - kMs << frame << true;
        QTest::newRow("due after the slice") << kMs << 2 * kMs << 2 * kMs + slice << false;
        // Another window finished its picture just before: the event loop turns first.
        QTest::newRow("not its turn")
            << frame - 2 * kMs << frame - 3 * kMs << frame - 3 * kMs + slice << false;
    }
    void aSliceEndsWhenTheFrameIsDue() {
        QFETCH(int64_t, lastFrameEnd);
        QFETCH(int64_t, sliceStart);
        QFETCH(int64_t, ends);
        QFETCH(bool, draws);
        StepPacer pacer;
        pacer.setSpeed(StepPacer::kMaximum, 0);
        pacer.stepped(16, 0);
        pacer.drew(0, kMs);
        pacer.stepped(16, sliceStart);
        QVERIFY(!pacer.sliceEnds(sliceStart, ends - 1, 1, lastFrameEnd));
        QVERIFY(pacer.sliceEnds(sliceStart, ends, 1, lastFrameEnd));
        QCOMPARE(pacer.drawsAtMaximum(ends, 1, lastFrameEnd), draws);
    }

    // Drawn at the display's rate, and only when something stepped since.
    void aPictureAtMostOnceAFrameOfTheDisplay_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int64_t>("frame");
        QTest::newRow("60 Hz") << 60.0 << int64_t(16'666'666);
        QTest::newRow("144 Hz") << 144.0 << int64_t(6'944'444);
        QTest::newRow("none given") << 0.0 << StepPacer::kFrame;
    }
    void aPictureAtMostOnceAFrameOfTheDisplay() {
        QFETCH(double, rate);
        QFETCH(int64_t, frame);
        StepPacer pacer;
        pacer.setFrameRate(rate);
        QVERIFY(!pacer.frameDue(0));
        pacer.stepped(1, 0);
        QVERIFY(pacer.frameDue(0));
        pacer.drew(0, kMs);
        pacer.stepped(1, kMs);
        QVERIFY(!pacer.frameDue(frame - 1));
        QVERIFY(pacer.frameDue(frame));
        pacer.drew(frame, frame + kMs);
        QVERIFY(!pacer.frameDue(3 * frame));
        pacer.stepped(0, 3 * frame);
        QVERIFY(!pacer.frameDue(3 * frame));
    }

    // A picture that takes longer than a frame leaves the steps as long again, twice as long
    // at Maximum; windows at Maximum leave the steps twice as long as all their pictures
    // take, each drawing its own less often.
    void aSlowPictureWaitsAsLongAsItTook_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("sharers");
        QTest::addColumn<int64_t>("wait");
        QTest::newRow("100 a second") << 100 << 1 << 60 * kMs;
        QTest::newRow("1000 a second") << 1000 << 1 << 60 * kMs;
        QTest::newRow("Maximum, none counted") << StepPacer::kMaximum << 0 << 90 * kMs;
        QTest::newRow("Maximum, one window") << StepPacer::kMaximum << 1 << 90 * kMs;
        QTest::newRow("Maximum, two windows") << StepPacer::kMaximum << 2 << 180 * kMs;
        QTest::newRow("Maximum, three windows") << StepPacer::kMaximum << 3 << 270 * kMs;
    }
    void aSlowPictureWaitsAsLongAsItTook() {
        QFETCH(int, speed);
        QFETCH(int, sharers);
        QFETCH(int64_t, wait);
        StepPacer pacer;
        pacer.setSpeed(speed, 0);
        pacer.stepped(1, 0);
        pacer.drew(0, 30 * kMs);
        pacer.stepped(1, 30 * kMs);
        QVERIFY(!pacer.frameDue(wait - 1, sharers));
        QVERIFY(pacer.frameDue(wait, sharers));
    }
};

QTEST_GUILESS_MAIN(StepPacerTest)
#include "StepPacerTest.moc"
