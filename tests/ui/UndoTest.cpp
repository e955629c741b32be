// Undo and redo in a circuit window: every edit a user can make is one command that
// undoes to the file text before it and redoes to the text after it.
#define QTEST_QPA_MOUSE_HANDLING

#include "model/Clock.h"
#include "model/ElementKinds.h"
#include "tests/support/EditedWindow.h"
#include "ui/CircuitClipboard.h"

#include <QTest>
#include <memory>
#include <random>

namespace {

// Takes the outputs in circuit order, so two snapshots are equal only if the elements also stand
// in the same order.
std::vector<Level> levels(const Circuit& circuit) {
    std::vector<Level> all;
    for (std::size_t i = 0; i < circuit.size(); ++i)
        all.push_back(circuit.at(i)->getOutput());
    return all;
}

// A small running circuit: a switch and a clock into an AND, through a NOT into a light,
// and a spare HIGH.
struct Fixture {
    // Members are initialised in the order of their declaration, so the elements enter the circuit
    // as switch, clock, gate, inverter, light, high. The building uses the window's own
    // operations, so tests take their starting text and command count afterwards.
    explicit Fixture(EditedWindow& w)
        : sw(w.add(pSWITCH, 20, 30)), clock(w.add(pCLOCK, 20, 120)), gate(w.add(pAND, 140, 70)),
          inverter(w.add(pNOT, 260, 70)), light(w.add(pLIGHT, 380, 70)),
          high(w.add(pHIGH, 140, 200)) {
        w.window.linkElements(sw, gate, Input::One);
        w.window.linkElements(clock, gate, Input::Two);
        w.window.linkElements(gate, inverter, Input::One);
        w.window.linkElements(inverter, light, Input::One);
        w.window.hitSwitch(sw);
        // The clock count of 5 expected in undoLeavesTheLevelsOfARunningCircuitAlone() depends on
        // this number of steps.
        for (int i = 0; i < 15; ++i)
            w.window.advance();
    }
    Primitive* sw;
    Primitive* clock;
    Primitive* gate;
    Primitive* inverter;
    Primitive* light;
    Primitive* high;
};

using Action = std::function<void(EditedWindow&, Fixture&)>;

// The handler has to be in place before the menu entry is chosen, because that choice brings up
// the dialog it answers.
void answerRateDialog(EditedWindow& w, Fixture& f, int thumb) {
    WhenShown dialog(openRateDialog, [thumb](QWidget& widget) {
        static_cast<TRateDialog&>(widget).rateScrollBar()->setValue(thumb);
        QTest::keyClick(&widget, Qt::Key_Return);
    });
    w.chooseFromMenu(EditedWindow::on(f.clock, 5, 5), "Set Clk Rate");
}

} // namespace

// Lets Action be the type of a test data column. It has to stand outside the unnamed namespace,
// since it specialises a Qt template.
Q_DECLARE_METATYPE(Action)

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    // Data given for initTestCase() is global: every test function runs once per row here, and one
    // with its own rows runs them all for each. The 16 actions below thus make 32 runs.
    void initTestCase_data() {
        QTest::addColumn<QPoint>("scroll");
        QTest::newRow("view at the origin") << QPoint(0, 0);
        QTest::newRow("view scrolled") << QPoint(90, 50);
    }

    // Each action must change the file text and leave exactly one new command, whose undo text is
    // the second column.
    void everyEditUndoesAndRedoesAsOneCommand_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("undoName");
        using W = EditedWindow;
        QTest::newRow("Add") << Action([](W& w, Fixture&) { w.window.AddElement(pOR); })
                             << "Add OR";
        QTest::newRow("place from the palette") << Action([](W& w, Fixture&) {
            w.window.setPlacing(pLIGHT);
            w.click(w.inView(300, 250));
        }) << "Add LIGHT";
        QTest::newRow("drag") << Action([](W& w, Fixture& f) {
            w.press(W::on(f.gate, 5, 5));
            // Moves through x = 150, 170, 190, 210 and 230 before the release at 250, and all of
            // it has to end up as one command.
            for (int x = 150; x < 250; x += 20)
                w.move(w.inView(x, 160));
            w.release(w.inView(250, 160));
        }) << "Move";
        QTest::newRow("drag of a selection") << Action([](W& w, Fixture& f) {
            w.window.select({f.gate, f.light, f.sw});
            w.press(W::on(f.light, 5, 5));
            w.move(w.inView(300, 100));
            w.move(w.inView(310, 140));
            w.release(w.inView(310, 140));
        }) << "Move";
        // Fixture has already wired both inputs of the gate, so this wire has to take the place of
        // a link.
        QTest::newRow("wire replacing a link")
            << Action([](W& w, Fixture& f) { w.wire(W::on(f.high, 5, 5), W::on(f.gate, 5, 25)); })
            << "Wire";
        // The light is already fed by the inverter, so this wire meets an occupied input too.
        QTest::newRow("wire on a single input")
            << Action([](W& w, Fixture& f) { w.wire(W::on(f.sw, 5, 5), W::on(f.light, 5, 25)); })
            << "Wire";
        QTest::newRow("Remove Top Link") << Action([](W& w, Fixture& f) {
            w.chooseFromMenu(W::on(f.gate, 5, 5), "Remove Top Link");
        }) << "Remove Top Link";
        QTest::newRow("Remove Bottom Link") << Action([](W& w, Fixture& f) {
            w.chooseFromMenu(W::on(f.gate, 5, 5), "Remove Bottom Link");
        }) << "Remove Bottom Link";
        QTest::newRow("Remove Link") << Action([](W& w, Fixture& f) {
            w.chooseFromMenu(W::on(f.inverter, 5, 5), "Remove Link");
        }) << "Remove Link";
        // The gate has two wires in and one out, so a single undo has to bring back the element
        // together with three links.
        QTest::newRow("Delete Gate with wires in and out") << Action([](W& w, Fixture& f) {
            w.chooseFromMenu(W::on(f.gate, 5, 5), "Delete Gate");
        }) << "Delete Gate";
        // The thumb position must give a rate other than the clock's present one, or the text
        // would stay the same and the test would fail.
        QTest::newRow("Set Clk Rate")
            << Action([](W& w, Fixture& f) { answerRateDialog(w, f, 3); }) << "Set Clk Rate";
        QTest::newRow("Delete of a selection") << Action([](W& w, Fixture& f) {
            w.window.select({f.inverter, f.sw});
            w.window.deleteSelection();
        }) << "Delete";
        QTest::newRow("Cut") << Action([](W& w, Fixture& f) {
            w.window.select({f.gate, f.clock});
            w.window.cutSelection();
        }) << "Cut";
        QTest::newRow("Paste") << Action([](W& w, Fixture& f) {
            w.window.select({f.gate, f.inverter, f.light});
            // Copying must not add a command of its own, since the test allows one for the whole
            // action.
            w.window.copySelection();
            w.window.paste();
        }) << "Paste";
        QTest::newRow("Duplicate") << Action([](W& w, Fixture& f) {
            w.window.select({f.sw, f.gate});
            w.window.duplicateSelection();
        }) << "Duplicate";
        // Three key presses have to merge into one command. Down has no opposite press, so a net
        // move remains even where Right and Left cancel out.
        QTest::newRow("arrow keys in a row") << Action([](W& w, Fixture& f) {
            w.window.select({f.gate, f.high});
            QTest::keyClick(w.view(), Qt::Key_Right);
            QTest::keyClick(w.view(), Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(w.view(), Qt::Key_Left);
        }) << "Nudge";
    }

    void everyEditUndoesAndRedoesAsOneCommand() {
        QFETCH(Action, action);
        QFETCH(QString, undoName);
        EditedWindow w;
        QVERIFY(w.exposed);
        Fixture f(w);
        // Makes the state after Fixture the clean one, so that undoing the action must bring the
        // window back to unmodified.
        w.window.undoStack().setClean();
        const std::string before = fileText(w.window);
        const int commands = w.window.undoStack().count();

        action(w, f);
        const std::string after = fileText(w.window);
        // Without a change in the text, the comparisons after undo and redo would prove nothing.
        QVERIFY(after != before);
        QCOMPARE(w.window.undoStack().count(), commands + 1);
        QCOMPARE(w.window.undoStack().undoText(), undoName);
        QVERIFY(w.window.isModified());
        QVERIFY(w.window.isWindowModified());

        w.window.undo();
        QCOMPARE(fileText(w.window), before);
        QVERIFY(!w.window.isModified());
        QVERIFY(!w.window.isWindowModified());
        w.window.redo();
        QCOMPARE(fileText(w.window), after);
        QVERIFY(w.window.isModified());
        // Undoes a second time to show that redo also left the command able to go back again.
        w.window.undo();
        QCOMPARE(fileText(w.window), before);
    }

    // Levels belong to the simulation: moving, deleting and restoring leave them alone.
    void undoLeavesTheLevelsOfARunningCircuitAlone() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Fixture f(w);
        const std::vector<Level> running = levels(w.window.circuit());
        // With every level at zero, a reset of the levels would go unnoticed in the comparisons
        // below.
        QVERIFY(running != std::vector<Level>(running.size(), 0));

        w.drag(EditedWindow::on(f.inverter, 3, 3), w.inView(280, 200));
        w.window.undo();
        QCOMPARE(levels(w.window.circuit()), running);
        w.window.redo();
        QCOMPARE(levels(w.window.circuit()), running);
        // Puts the inverter back first, so the deletion below starts from the original layout.
        w.window.undo();

        w.window.select({f.high});
        w.window.deleteSelection();
        w.window.undo();
        QCOMPARE(levels(w.window.circuit()), running);
        // The count is state inside the clock that the output levels do not show. The cast holds
        // because Fixture creates this element as pCLOCK.
        QCOMPARE(static_cast<CLOCK*>(f.clock)->getCount(), 5);
    }

    // Many random edits through the window's own operations, then all undone and redone.
    void randomEditsUndoToTheStartAndRedoToTheEnd() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Fixture f(w);
        // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
        std::mt19937 random(7);
        // Gives null for an empty circuit, which deletions can bring about. Two calls may return
        // the same element, so a and b can be equal.
        const auto any = [&]() -> Primitive* {
            const Circuit& c = w.window.circuit();
            return c.empty() ? nullptr : c.at(random() % c.size());
        };
        const auto coordinate = [&] { return static_cast<int>(random() % 400); };
        // Fixture's own edits lie below this index and are not undone. It marks the same state
        // only while the stack has not dropped its oldest commands.
        const int startIndex = w.window.undoStack().index();
        std::vector<std::string> texts{fileText(w.window)};
        for (int i = 0; i < 400; ++i) {
            Primitive* a = any();
            Primitive* b = any();
            // With no element to work on, the step is forced to be an addition. Otherwise 0 to 7
            // pick their own case and 8 falls to the default.
            switch (a ? random() % 9 : 0) {
            case 0:
                w.window.AddElement(primID(random() % kKindCount),
                                    TPoint::fromInts(coordinate(), coordinate()));
                break;
            case 1:
                w.window.moveElement(a, TPoint::fromInts(coordinate(), coordinate()));
                break;
            case 2:
                // One time in four the source is null, and the target may be any element, even the
                // source itself.
                w.window.linkElements(random() % 4 ? b : nullptr, a,
                                      random() % 2 ? Input::One : Input::Two);
                break;
            case 3:
                w.window.select({a, b});
                w.window.deleteSelection();
                break;
            case 4:
                w.window.setClockRate(a, 1 + static_cast<int>(random() % 10));
                break;
            case 5:
                w.window.select({a, b});
                // The horizontal step runs from -10 to 10 and may be zero, while the vertical one
                // is always 3.
                w.window.nudgeSelection(static_cast<int>(random() % 21) - 10, 3);
                break;
            case 6:
                w.window.select({a, b});
                w.window.duplicateSelection();
                break;
            case 7:
                w.window.select({a});
                w.window.cutSelection();
                w.window.paste();
                break;
            default:
                w.window.select({a, b});
                w.window.copySelection();
                w.window.paste();
                break;
            }
            // Steps that leave the text alone are not recorded, so texts counts real changes.
            if (fileText(w.window) != texts.back())
                texts.push_back(fileText(w.window));
            // Commands that merge or change nothing leave the stack as it was.
            QCOMPARE(w.window.undoStack().index(), w.window.undoStack().count());
        }
        const std::string end = fileText(w.window);
        // Requires at least 200 changes besides the starting text, so the run cannot pass on steps
        // that mostly did nothing.
        QVERIFY(texts.size() > 200);

        while (w.window.undoStack().index() > startIndex)
            w.window.undo();
        QCOMPARE(fileText(w.window), texts.front());
        while (w.window.undoStack().canRedo())
            w.window.redo();
        QCOMPARE(fileText(w.window), end);
    }

    void dragBackToTheStartIsNoEdit() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* gate = w.add(pAND, 60, 60);
        w.window.undoStack().setClean();
        const int commands = w.window.undoStack().count();
        // Grabs the gate at its corner with no offset, so a release at (60, 60) puts it exactly
        // where it began.
        w.press(EditedWindow::on(gate, 0, 0));
        w.move(w.inView(200, 100));
        w.move(w.inView(60, 60));
        w.release(w.inView(60, 60));
        QCOMPARE(w.window.undoStack().count(), commands);
        QCOMPARE(gate->getPosition(), w.inView(60, 60));
        QVERIFY(!w.window.isModified());
    }

    // The stack empties itself when the window goes; that is no edit to repaint or report.
    void closingWindowReportsNoEdit() {
        // Held by a pointer instead of an EditedWindow, so the window can be destroyed in mid-test
        // while the counter still exists.
        auto window = std::make_unique<TVexaChild>(std::make_shared<ScriptedFileChooser>());
        window->AddElement(pAND);
        int reports = 0;
        // Connected after the addition, so only signals sent during the destruction are counted.
        QObject::connect(window.get(), &TVexaChild::editStateChanged, [&reports] { ++reports; });
        window.reset();
        QCOMPARE(reports, 0);
    }

    void stackKeepsTheLastThousandEdits() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* gate = w.add(pAND, 10, 10);
        // No two values of i give the same position: 199 gives (209, 10) and 200 gives (10, 11).
        // Each call is therefore a real move.
        for (int i = 1; i <= TVexaChild::kUndoLimit + 20; ++i)
            w.window.moveElement(gate, w.inView(10 + i % 200, 10 + i / 200));
        QCOMPARE(w.window.undoStack().count(), TVexaChild::kUndoLimit);
        // Adding the gate and making kUndoLimit + 20 moves is 21 edits too many. The addition and
        // the first 20 moves are dropped, so undoing stops at move 20, which is (30, 10).
        while (w.window.undoStack().canUndo())
            w.window.undo();
        // The oldest edits are forgotten, so the element stays where the 21st put it.
        QCOMPARE(gate->getPosition(), w.inView(10 + 20, 10));
        // The clean state was among the dropped edits, so undoing everything left cannot reach it.
        QVERIFY(w.window.isModified());
    }
};

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
