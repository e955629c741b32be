// The pace of a running window, on a clock the test moves: every speed steps as often as
// it says over a run, a stalled window catches up only so far, Maximum works in budgets,
// and pictures come at most once a frame.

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

    void maximumStepsInBudgetsAndTicksAtOnce() {
        StepPacer pacer;
        pacer.setSpeed(StepPacer::kMaximum, 0);
        QCOMPARE(pacer.tickInterval(), 0);
        QCOMPARE(pacer.due(1000 * kMs), uint64_t(0));
        QVERIFY(!pacer.budgetSpent(100 * kMs, 109 * kMs));
        QVERIFY(pacer.budgetSpent(100 * kMs, 110 * kMs));
        pacer.stepped(300'000, 500 * kMs);
        QCOMPARE(pacer.rate(), 600'000.0);
    }

    void aPictureAtMostOnceAFrame() {
        StepPacer pacer;
        QVERIFY(pacer.frameDue(0));
        QVERIFY(!pacer.frameDue(15 * kMs));
        QVERIFY(pacer.frameDue(16 * kMs));
        QVERIFY(!pacer.frameDue(31 * kMs));
        QVERIFY(pacer.frameDue(40 * kMs));
    }
};

QTEST_GUILESS_MAIN(StepPacerTest)
#include "StepPacerTest.moc"
