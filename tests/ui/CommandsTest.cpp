// The Add, Run/Stop, Step and Reset commands with their status texts, the circuit
// window's timer, and the about box.

#include "model/Clock.h"
#include "model/ElementKinds.h"
#include "resources/CommandIds.h"
#include "resources/Version.h"
#include "tests/support/Pictures.h"
#include "tests/support/UiTestSupport.h"
#include "ui/ClientSurface.h"
#include "ui/MainFrame.h"
#include "ui/StatusLine.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QMdiSubWindow>
#include <QToolBar>
#include <QtTest>

// Drives the main frame's circuit commands through their actions and checks the effect on the
// active circuit window, the status bar and the picture. QtTest calls init() and cleanup() around
// each test function and each of its data rows, so each starts with a new frame holding one
// active, paused window. Most commands go through command(), while some tests call the client's
// handlers or the timer handler directly to leave out the action or the event loop. Effects that
// wait for a timer or a deferred close are polled with the QTRY macros, and the rest are compared
// at once.
class CommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFrame> frame;
    // A plain pointer to the window that init() opens inside the frame. It is not owned here and
    // must not be used once a test has closed that window.
    TVexaChild* window = nullptr;

    // Triggering the action runs its handler before returning, so a test can compare the result on
    // the next line without spinning the event loop.
    void command(uint16_t id) { frame->action(id)->trigger(); }
    QString statusText() const { return frame->status()->text(); }

private slots:
    // A QVERIFY that fails here makes QtTest skip the test function, so the tests use `window`
    // without checking it for null.
    void init() {
        frame = std::make_unique<MainFrame>();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        command(CM_CREATECHILD);
        window = frame->client()->activeChild();
        QVERIFY(window);
    }
    // The pointer is cleared before the frame goes, so it never refers to a destroyed window
    // between tests.
    void cleanup() {
        window = nullptr;
        frame.reset();
    }

    // Each row pairs a command with the kind and the icon it must produce. SWITCH and LIGHT expect
    // their off icons, because a new element's output is 0. The enum values are cast to int to fit
    // the int columns.
    void addPutsANewElementAtTheOriginAndDrawsIt_data() {
        QTest::addColumn<int>("commandId");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("AND") << int(CM_ADDAND) << int(pAND) << int(IDI_AND);
        QTest::newRow("OR") << int(CM_ADDOR) << int(pOR) << int(IDI_OR);
        QTest::newRow("NOT") << int(CM_ADDNOT) << int(pNOT) << int(IDI_NOT);
        QTest::newRow("HIGH") << int(CM_ADDHIGH) << int(pHIGH) << int(IDI_HIGH);
        QTest::newRow("LOW") << int(CM_ADDLOW) << int(pLOW) << int(IDI_LOW);
        QTest::newRow("CLOCK") << int(CM_ADDCLOCK) << int(pCLOCK) << int(IDI_CLOCK);
        QTest::newRow("SWITCH") << int(CM_ADDSWITCH) << int(pSWITCH) << int(IDI_SWITCHOFF);
        QTest::newRow("LIGHT") << int(CM_ADDLIGHT) << int(pLIGHT) << int(IDI_LIGHTOFF);
        QTest::newRow("XOR") << int(CM_ADDXOR) << int(pXOR) << int(IDI_XOR);
        QTest::newRow("NAND") << int(CM_ADDNAND) << int(pNAND) << int(IDI_NAND);
        QTest::newRow("NOR") << int(CM_ADDNOR) << int(pNOR) << int(IDI_NOR);
        QTest::newRow("XNOR") << int(CM_ADDXNOR) << int(pXNOR) << int(IDI_XNOR);
    }

    void addPutsANewElementAtTheOriginAndDrawsIt() {
        QFETCH(int, commandId);
        QFETCH(int, kind);
        QFETCH(int, icon);
        // An element already in the circuit takes index 0, so the added one must come out at index
        // 1, after it.
        window->AddElement(pHIGH, TPoint(100, 100));
        // The text is set by hand so that the comparison at the end shows that adding an element
        // leaves the status line alone.
        frame->status()->SetText("Circuit Paused");
        // A mark on the picture survives the Add: the window is drawn on, not erased.
        {
            // The block ends the surface's life before the command runs, so the test no longer
            // holds it when the window draws the new element.
            ClientSurface surface(window->view());
            surface.dc().SelectObject(TPen{TColor(0, 255, 0), 2, PenStyle::Solid});
            surface.dc().MoveTo(TPoint(200, 200));
            surface.dc().LineTo(TPoint(220, 200));
        }

        command(uint16_t(commandId));
        QCOMPARE(window->circuit().size(), std::size_t(2));
        Primitive* added = window->circuit().at(1);
        QCOMPARE(int(added->getID()), kind);
        QCOMPARE(added->getPosition(), TPoint(0, 0));
        QCOMPARE(added->getOutput(), Level(0));
        // The icon must already be in the picture when the command returns, since no event loop
        // runs between the two.
        QCOMPARE(window->view().picture().copy(0, 0, kIconSize, kIconSize),
                 iconOverWhite(IconId(icon)));
        // (210, 200) lies halfway along the green line drawn from x = 200 to x = 220. An erase
        // before drawing the new element would have replaced it with background.
        QCOMPARE(window->view().picture().pixelColor(210, 200), kGreen);
        QVERIFY(window->isPaused());
        QCOMPARE(statusText(), QStringLiteral("Circuit Paused"));
        QVERIFY(window->isModified());
    }

    // The handlers are called on the client directly, with no circuit window to act on. They must
    // neither create a window nor write a status text.
    void circuitCommandsWithoutAWindowDoNothing() {
        window->parentWidget()->close();
        // The close may finish only in a later turn of the event loop, so the list is polled until
        // it is empty. From here on `window` must not be used.
        QTRY_VERIFY(frame->client()->circuitWindows().isEmpty());
        frame->client()->CmAdd(pAND);
        frame->client()->CmRunStop();
        frame->client()->CmCircuitStep();
        frame->client()->CmCircuitReset();
        frame->client()->CmFileSave();
        QVERIFY(frame->client()->circuitWindows().isEmpty());
        QCOMPARE(statusText(), QString());
    }

    void runStopTogglesPausedAndSaysSo() {
        QVERIFY(window->isPaused());
        command(CM_RUNSTOP);
        QVERIFY(!window->isPaused());
        QCOMPARE(statusText(), QStringLiteral("Circuit is Running"));
        command(CM_RUNSTOP);
        QVERIFY(window->isPaused());
        QCOMPARE(statusText(), QStringLiteral("Circuit Paused"));
    }

    // The button and the status text speak of the active window, whichever it is.
    void runStateFollowsTheActiveWindow() {
        QAction* runStop = frame->action(CM_RUNSTOP);
        QVERIFY(runStop->isCheckable());
        QVERIFY(!runStop->isChecked());
        command(CM_RUNSTOP);
        QVERIFY(runStop->isChecked());
        QCOMPARE(statusText(), QStringLiteral("Circuit is Running"));

        // The new window becomes the active one. It is paused and has had no command yet, so the
        // button is unchecked and the status text is empty, although the first window goes on
        // running.
        TVexaChild* paused = frame->client()->InitChild();
        QVERIFY(!runStop->isChecked());
        QCOMPARE(statusText(), QString());
        // This gives the second window a text of its own. Switching back and forth below must
        // bring back each window's own text and run state, not the last one written.
        command(CM_STEP);
        QCOMPARE(statusText(), QStringLiteral("Circuit was stepped"));

        // The MDI area activates sub-windows, not the widgets inside them, so the circuit window's
        // parent is what has to be passed.
        frame->client()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QVERIFY(runStop->isChecked());
        QCOMPARE(statusText(), QStringLiteral("Circuit is Running"));
        frame->client()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(paused->parentWidget()));
        QVERIFY(!runStop->isChecked());
        QCOMPARE(statusText(), QStringLiteral("Circuit was stepped"));

        // Reset in the running window stops it and unchecks the button.
        frame->client()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        command(CM_RESET);
        QVERIFY(!runStop->isChecked());
        QCOMPARE(statusText(), QStringLiteral("Circuit was Reset"));

        // Clicking the checked button stops the circuit, as the menu item does.
        command(CM_RUNSTOP);
        QVERIFY(runStop->isChecked());
        frame->toolBar()->widgetForAction(runStop)->setFocus();
        // A checkable button flips its own mark when clicked, apart from what the handler does.
        // Checking both the circuit and the mark afterwards catches the two falling out of step.
        QTest::mouseClick(frame->toolBar()->widgetForAction(runStop), Qt::LeftButton);
        QVERIFY(window->isPaused());
        QVERIFY(!runStop->isChecked());
    }

    // The counter shows the active window's steps since it was opened or reset, refreshed
    // a few times a second.
    void stepCounterCountsTheActiveWindowsSteps() {
        for (int i = 0; i < 3; ++i)
            command(CM_STEP);
        // The counter text is refreshed on a timer, so it is polled, although the three steps
        // themselves are already done.
        QTRY_COMPARE(frame->status()->stepCountText(), QStringLiteral("Steps: 3"));
        command(CM_RUNSTOP);
        // Waiting for 20 steps makes sure that the timer has stepped the circuit well past the
        // three manual steps before it is stopped.
        QTRY_VERIFY(window->stepCount() >= 20);
        // Compared once the count stands still: while running it moves every tick.
        command(CM_RUNSTOP);
        QTRY_COMPARE(frame->status()->stepCountText(),
                     QStringLiteral("Steps: %1").arg(window->stepCount()));
        command(CM_RESET);
        QCOMPARE(window->stepCount(), uint64_t(0));
        // Unlike the periodic refresh after a step, a reset must show in the counter at once, so
        // this comparison does not poll.
        QCOMPARE(frame->status()->stepCountText(), QStringLiteral("Steps: 0"));

        // A second window counts from zero: one step there gives 1, whatever the first window has
        // counted. When both are closed there is no active window and the counter goes blank.
        TVexaChild* other = frame->client()->InitChild();
        command(CM_STEP);
        QTRY_COMPARE(frame->status()->stepCountText(), QStringLiteral("Steps: 1"));
        other->parentWidget()->close();
        window->parentWidget()->close();
        QTRY_COMPARE(frame->status()->stepCountText(), QString());
    }

    void zoomKeysActOnTheActiveWindow_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<double>("zoom");
        QTest::newRow("Ctrl++") << QKeySequence(Qt::CTRL | Qt::Key_Plus) << 1.25;
        QTest::newRow("Ctrl+=") << QKeySequence(Qt::CTRL | Qt::Key_Equal) << 1.25;
        QTest::newRow("Ctrl+-") << QKeySequence(Qt::CTRL | Qt::Key_Minus) << 0.75;
        QTest::newRow("Ctrl+0") << QKeySequence(Qt::CTRL | Qt::Key_0) << 1.0;
        // Fit: the one element at 400%.
        QTest::newRow("Ctrl+9") << QKeySequence(Qt::CTRL | Qt::Key_9) << 4.0;
    }

    void zoomKeysActOnTheActiveWindow() {
        QFETCH(QKeySequence, keys);
        QFETCH(double, zoom);
        // The second window is set to 200% and then left inactive. If it still has 2.0 at the end,
        // the key acted on the active window alone.
        TVexaChild* other = frame->client()->InitChild();
        other->view().setZoom(2.0);
        frame->client()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        // The Ctrl+0 row starts at 300%, so arriving at 1.0 shows that the key did something.
        if (keys == QKeySequence(Qt::CTRL | Qt::Key_0))
            window->view().setZoom(3.0);
        // Ctrl+9 fits the view to the circuit, so there has to be an element to fit.
        window->AddElement(pNOT, TPoint(40, 40));
        QTest::keySequence(frame.get(), keys);
        QCOMPARE(window->view().zoom(), zoom);
        QCOMPARE(other->view().zoom(), 2.0);
        // The status bar shows the active window's zoom.
        QTRY_COMPARE(frame->status()->zoomText(), QStringLiteral("%1%").arg(zoom * 100));
    }

    // The platform's own zoom keys come first, so the menus show them; Ctrl+= is the
    // unshifted Ctrl++ of most layouts.
    void zoomKeysAreThePlatformsStandardOnes() {
        using K = QKeySequence;
        // The lists are compared in order. The platform's bindings must stay in front, because a
        // menu shows an action's first shortcut.
        QCOMPARE(frame->action(CM_ZOOMIN)->shortcuts(),
                 K::keyBindings(K::ZoomIn) + QList<K>{K(Qt::CTRL | Qt::Key_Equal)});
        QCOMPARE(frame->action(CM_ZOOMOUT)->shortcuts(), K::keyBindings(K::ZoomOut));
    }

    void stepAdvancesAPausedCircuitByOneStepOnly() {
        auto* clock = static_cast<CLOCK*>(window->AddElement(pCLOCK, TPoint(0, 0)));
        Primitive* high = window->AddElement(pHIGH, TPoint(50, 0));
        // Read after both elements are added, so any later change in the number would come from
        // stepping, which must not count as an edit.
        const uint64_t edits = window->circuit().changes();
        command(CM_STEP);
        QCOMPARE(clock->getCount(), int16_t(1));
        // A HIGH puts out 0 until its first step, so a level of 1 shows that the step reached this
        // element as well as the clock.
        QCOMPARE(high->getOutput(), Level(1));
        QVERIFY(window->isPaused());
        QCOMPARE(statusText(), QStringLiteral("Circuit was stepped"));

        command(CM_RUNSTOP);
        frame->status()->SetText("Circuit is Running");
        // Read after the start, so whatever starting the circuit does to the count is left out.
        // The direct step that follows must leave the count and the text as they are.
        const int16_t countWhenStarted = clock->getCount();
        frame->client()->CmCircuitStep(); // no event loop in between: no tick either
        QCOMPARE(clock->getCount(), countWhenStarted);
        QCOMPARE(statusText(), QStringLiteral("Circuit is Running"));
        QCOMPARE(window->circuit().changes(), edits);
    }

    void resetStopsAndResetsEveryElement() {
        Primitive* high = window->AddElement(pHIGH, TPoint(0, 0));
        const uint64_t edits = window->circuit().changes();
        command(CM_RUNSTOP);
        // The output goes from 0 to 1 with the first tick after the start. Waiting for it gives
        // the reset something visible to undo.
        QTRY_COMPARE(high->getOutput(), Level(1));
        command(CM_RESET);
        QVERIFY(window->isPaused());
        QCOMPARE(high->getOutput(), Level(0));
        QCOMPARE(statusText(), QStringLiteral("Circuit was Reset"));
        QCOMPARE(window->circuit().changes(), edits);
        // Running again after the reset shows that the reset left the circuit and its timer able
        // to start.
        command(CM_RUNSTOP);
        QVERIFY(!window->isPaused());
        QTRY_COMPARE(high->getOutput(), Level(1));
    }

    void timerStepsOnlyWhileRunning() {
        auto* clock = static_cast<CLOCK*>(window->AddElement(pCLOCK, TPoint(0, 0)));
        // The time five steps would take at the default speed: at 100 steps a second, 5 * 1000 /
        // 100 = 50 ms. The circuit is paused, so the clock must not move in that time.
        QTest::qWait(5 * 1000 / StepPacer::kDefaultSpeed);
        QCOMPARE(clock->getCount(), int16_t(0));
        command(CM_RUNSTOP);
        QTRY_VERIFY(clock->getCount() >= 3);
        command(CM_RUNSTOP);
        // Read straight after the stop, before the event loop can run. A timer event still
        // arriving during the wait below must not step the circuit.
        const int16_t stoppedAt = clock->getCount();
        QTest::qWait(5 * 1000 / StepPacer::kDefaultSpeed);
        QCOMPARE(clock->getCount(), stoppedAt);
    }

    // A tick steps the circuit once while it runs, and not at all while it is paused.
    void tickStepsOnlyWhileRunning() {
        auto* clock = static_cast<CLOCK*>(window->AddElement(pCLOCK, TPoint(0, 0)));
        // The timer handler is called directly, so the test decides when a tick happens instead of
        // waiting for one.
        window->EvTimer();
        QCOMPARE(clock->getCount(), int16_t(0));
        QCOMPARE(window->stepCount(), uint64_t(0));
        command(CM_RUNSTOP);
        // No event loop runs between this reading and the call below, so the difference is exactly
        // one tick at the default speed.
        const int16_t before = clock->getCount();
        window->EvTimer();
        QCOMPARE(clock->getCount(), int16_t(before + 1));
        command(CM_RUNSTOP);
    }

    // Circuit > Speed checks the active window's speed, 100 at first, and each window
    // keeps its own.
    void speedIsEachWindowsOwn() {
        // Collects the checked entries of the whole Speed menu. Comparing the result with a list
        // of one shows both that the right entry is checked and that no other is.
        const auto checkedSpeeds = [this] {
            QList<uint16_t> checked;
            for (const uint16_t id :
                 {CM_SPEED1, CM_SPEED10, CM_SPEED100, CM_SPEED1000, CM_SPEEDMAXIMUM}) {
                if (frame->action(id)->isChecked())
                    checked.append(id);
            }
            return checked;
        };
        QCOMPARE(window->speed(), 100);
        QCOMPARE(checkedSpeeds(), QList<uint16_t>{CM_SPEED100});
        command(CM_SPEED1000);
        QCOMPARE(window->speed(), 1000);
        QCOMPARE(checkedSpeeds(), QList<uint16_t>{CM_SPEED1000});
        QCOMPARE(statusText(), QStringLiteral("Circuit runs at 1000 steps a second"));
        command(CM_CREATECHILD);
        TVexaChild* second = frame->client()->activeChild();
        QVERIFY(second != window);
        QCOMPARE(second->speed(), 100);
        QCOMPARE(checkedSpeeds(), QList<uint16_t>{CM_SPEED100});
        // Changing the second window's speed must leave the first at 1000, and the menu must show
        // 1000 again once the first is active.
        command(CM_SPEEDMAXIMUM);
        QCOMPARE(second->speed(), int(StepPacer::kMaximum));
        QCOMPARE(window->speed(), 1000);
        frame->client()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QCOMPARE(checkedSpeeds(), QList<uint16_t>{CM_SPEED1000});
    }

    // The windows running at Maximum are counted as they start, change speed, stop and
    // close, since they share the time of each turn of the event loop.
    void windowsAtMaximumAreCountedWhileTheyRunThere() {
        command(CM_SPEEDMAXIMUM);
        command(CM_RUNSTOP);
        // The count belongs to the class, not to a window, so it takes in windows of the whole
        // process. A window that failed to leave the count in an earlier test would show up here.
        QCOMPARE(TVexaChild::windowsRunningAtMaximum(), 1);
        command(CM_CREATECHILD);
        TVexaChild* second = frame->client()->activeChild();
        command(CM_RUNSTOP);
        // The second window now runs, but at its initial speed of 100, so it does not count.
        QCOMPARE(TVexaChild::windowsRunningAtMaximum(), 1);
        command(CM_SPEEDMAXIMUM);
        // Changing speed while running moves a window into the count, and the next command moves
        // it out again: 1, 2, 1.
        QCOMPARE(TVexaChild::windowsRunningAtMaximum(), 2);
        command(CM_SPEED10);
        QCOMPARE(TVexaChild::windowsRunningAtMaximum(), 1);
        command(CM_SPEEDMAXIMUM);
        // Choosing Maximum brings the count back to 2, and stopping the second window lowers it to
        // 1 although its speed is still Maximum. Both conditions, running and at Maximum, must
        // hold.
        command(CM_RUNSTOP);
        QCOMPARE(TVexaChild::windowsRunningAtMaximum(), 1);
        command(CM_RUNSTOP);
        QCOMPARE(TVexaChild::windowsRunningAtMaximum(), 2);
        // Closed while running at Maximum, so closing must take the window out of the count
        // without a stop command before it.
        second->parentWidget()->close();
        QTRY_COMPARE(TVexaChild::windowsRunningAtMaximum(), 1);
        window->setPaused(true);
        QCOMPARE(TVexaChild::windowsRunningAtMaximum(), 0);
    }

    // At Maximum one tick steps many times, and the next one, a turn of its own, draws what
    // it ended with; the status bar shows the steps a second once it has run a while.
    void maximumSpeedStepsManyTimesATickAndShowsItsRate() {
        Primitive* high = window->AddElement(pHIGH, TPoint(10, 100));
        Primitive* gate = window->AddElement(pNOT, TPoint(100, 100));
        window->linkElements(high, gate, Input::One);
        command(CM_SPEEDMAXIMUM);
        command(CM_RUNSTOP);
        // The first call steps many times but leaves the picture as it was, so the wire probe is
        // still red although the circuit has moved on. The second call draws and takes no step.
        window->EvTimer();
        const uint64_t stepped = window->stepCount();
        QVERIFY(stepped >= 16);
        // The wire leaves the HIGH at x = 10 + 32 = 42 and reaches the NOT at x = 100, along y =
        // 100 + 16 = 116. The probe at x = 70 lies on it, clear of both icons.
        QCOMPARE(window->view().picture().pixelColor(70, 116), kRed);
        window->EvTimer();
        QCOMPARE(window->stepCount(), stepped);
        QCOMPARE(window->view().picture().pixelColor(70, 116), kGreen);
        QTRY_VERIFY(frame->status()->stepCountText().endsWith(QStringLiteral(" a second)")));
        command(CM_RUNSTOP);
        QTRY_COMPARE(frame->status()->stepCountText(),
                     QStringLiteral("Steps: %1").arg(window->stepCount()));
    }

    // A tick at Maximum draws once, yet the timing recording holds every step it took:
    // the watched clock's trace turns over every period.
    void maximumSpeedRecordsEveryStepOfATick() {
        Primitive* clock = window->AddElement(pCLOCK, TPoint(10, 100));
        clock->setRate(1);
        // At rate 1 the clock holds each level for this many steps, so it is half of a full low
        // and high cycle.
        const uint64_t period = CLOCK::kStepsPerRate;
        const TimingRecording& recording = window->timingRecording();
        // Adding the clock was enough to give it a row in the recording. No watch command is
        // needed for this kind.
        QCOMPARE(recording.rows(), std::size_t(1));
        command(CM_SPEEDMAXIMUM);
        command(CM_RUNSTOP);
        window->EvTimer();
        command(CM_RUNSTOP);
        // Without enough steps the loop below would check little or nothing and still pass. Two
        // levels' worth guarantees at least one whole level of comparisons.
        QVERIFY(window->stepCount() > 2 * period);
        QCOMPARE(recording.newest(), window->stepCount());
        // Starts one level in, so that step - period never falls below step 1. With levels of 10
        // steps, step 11 is compared with step 1, step 12 with step 2 and so on, and each pair
        // must differ. A skipped step would show as NotRecorded.
        for (uint64_t step = 1 + period; step <= recording.newest(); ++step) {
            const Trace now = recording.level(0, step);
            QVERIFY2(now != Trace::NotRecorded && now != recording.level(0, step - period),
                     qPrintable(QStringLiteral("step %1").arg(step)));
        }
    }

    void everyWindowGetsItsOwnTimerId() {
        // Ids go up by one for each window opened and are not reused: the first window is closed
        // before the others open, yet they get first + 1 and first + 2.
        const int16_t first = window->timerId();
        window->parentWidget()->close();
        TVexaChild* second = frame->client()->InitChild();
        TVexaChild* third = frame->client()->InitChild();
        QCOMPARE(second->timerId(), int16_t(first + 1));
        QCOMPARE(third->timerId(), int16_t(first + 2));
    }

    // A tick redraws the circuit: the wire from a HIGH turns green without a repaint.
    void runningCircuitIsRedrawnOnEveryTick() {
        Primitive* high = window->AddElement(pHIGH, TPoint(10, 100));
        Primitive* gate = window->AddElement(pNOT, TPoint(100, 100));
        window->linkElements(high, gate, Input::One);
        QCOMPARE(window->view().picture().pixelColor(70, 116), kRed);
        window->setPaused(false);
        QTRY_COMPARE(window->view().picture().pixelColor(70, 116), kGreen);
        // Grabbing the viewport checks what the widget shows, not just the off-screen picture. The
        // conversion gives the image a known pixel format to read from.
        const QImage shown =
            window->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixelColor(70, 116), kGreen);
    }

    void aboutBoxShowsNineLinesAndOnlyOk() {
        // Must exist before the command, because the box is modal and the command does not return
        // until it has been answered. It presses OK and records what it saw for the checks below.
        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Ok);
        command(CM_HELPABOUT);
        QCOMPARE(user.seen.size(), 1);
        QCOMPARE(user.seen[0].caption, QStringLiteral("About Digital Circuit Simulator"));
        QCOMPARE(user.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(user.seen[0].icon, QMessageBox::NoIcon);
        const QStringList lines = user.seen[0].text.split('\n');
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], QStringLiteral("           T O R V E"));
        QCOMPARE(lines[1], QStringLiteral("Torvane"));
        QCOMPARE(lines[2], QString());
        QCOMPARE(lines[6], QString());
        QCOMPARE(lines[7], QStringLiteral("Version 0.9999847326"));
        QCOMPARE(lines[8], QStringLiteral("(inaccuracy due to Pentium compilation)"));
        // Below them, the version the program was built as.
        QCOMPARE(user.seen[0].informativeText, QStringLiteral("Torvane %1").arg(kTorvaneVersion));
    }
};

// Supplies main() with an application object and runs the class. The .moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
