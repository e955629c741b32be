// Circuit > Settle, Truth Table... and Run Tests... in the window: what they show, that
// they work on a copy in the background, and that the window's circuit stays as it was.

#include "resources/CommandIds.h"
#include "tests/support/HandCircuits.h"
#include "tests/support/UiTestSupport.h"
#include "ui/MainFrame.h"
#include "ui/StatusLine.h"
#include "ui/TVexaClient.h"
#include "ui/TestRunDialog.h"
#include "ui/TruthTableDialog.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Finds the first visible top-level window of the given type, or null. Tests use the null as well,
// to show that a refused command opened no dialog.
template <class Dialog> Dialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// One character per element in the circuit's order, 1 for any output but zero, so two states can
// be compared as plain strings.
std::string levelsOf(const Circuit& circuit) {
    std::string levels;
    for (std::size_t i = 0; i < circuit.size(); ++i)
        levels += circuit.at(i)->getOutput() != 0 ? '1' : '0';
    return levels;
}

} // namespace

// Each test gets a main window, a chooser and a folder of its own from init, and works the
// commands through the frame's actions, as menu and keys do.
class AnalysisTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFrame> frame;
    // Shared with the client, so a test can still put answers in after the window has been built.
    std::shared_ptr<ScriptedFileChooser> chooser;
    std::unique_ptr<QTemporaryDir> folder;

    // Goes through a real file, so the text passes the same reader as a user's circuit. Callers
    // check the result before they use it.
    TVexaChild* open(const std::string& circuitText) {
        const QString path = folder->filePath(QStringLiteral("circuit.cir"));
        writeFile(path, QByteArray::fromStdString(circuitText));
        return frame->client()->openFile(path);
    }
    void command(uint16_t id) { frame->action(id)->trigger(); }
    QString statusText() const { return frame->status()->text(); }

    // Waits only while the computation runs: once the signal has gone out, a new spy would sit
    // through the full ten seconds. A time-out still returns the dialog, and a missing dialog
    // gives null, so callers check for both.
    TruthTableDialog* computedTable() {
        auto* dialog = openDialog<TruthTableDialog>();
        if (dialog && dialog->isComputing())
            QSignalSpy(dialog, &TruthTableDialog::computed).wait(10000);
        return dialog;
    }

private slots:
    // Qt Test runs this before every test function. The chooser is in place before any command
    // could ask for a file name.
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        chooser = std::make_shared<ScriptedFileChooser>();
        frame = std::make_unique<MainFrame>();
        frame->client()->setFileChooser(chooser);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
    // The frame goes first and takes the dialogs it owns with it. Dialogs still left at the top
    // level are deleted here, or openDialog could find them in the next test. The loop runs over a
    // list returned by value, so deleting does not disturb it.
    void cleanup() {
        frame.reset();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(widget))
                delete widget;
        }
    }

    // Both switches are turned on, so the adder works out 1 + 1. In 11110001 the last two
    // characters are the lights: LIGHT_7, the sum, is 0 and LIGHT_8, the carry, is 1.
    void settleStepsUntilNothingChangesAndSaysHowMany() {
        TVexaChild* window = open(hand::halfAdder());
        QVERIFY(window);
        window->hitSwitch(window->circuit().at(0));
        window->hitSwitch(window->circuit().at(1));
        QCOMPARE(frame->action(CM_SETTLE)->shortcut(), QKeySequence(Qt::Key_F7));
        command(CM_SETTLE);
        QCOMPARE(statusText(), QStringLiteral("Circuit settled after 4 steps"));
        QCOMPARE(window->stepCount(), uint64_t{4});
        QCOMPARE(levelsOf(window->circuit()), std::string("11110001"));
        // Starts the circuit running, so that the next command has a run to stop. Nothing is left
        // to change, and the count of 1 is the single step needed to see that.
        command(CM_RUNSTOP);
        command(CM_SETTLE);
        QVERIFY(window->isPaused());
        QVERIFY(!frame->action(CM_RUNSTOP)->isChecked());
        QCOMPARE(statusText(), QStringLiteral("Circuit settled after 1 steps"));
    }

    void settleSaysWhenTheCircuitDoesNotSettle() {
        TVexaChild* window = open(hand::ringOscillator());
        QVERIFY(window);
        command(CM_SETTLE);
        // 7 elements: 8 steps without rest, 8 more watched.
        QCOMPARE(statusText(),
                 QStringLiteral("Circuit does not settle: still changing after 16 steps"));
        // The steps tried in vain stay in the window's own count.
        QCOMPARE(window->stepCount(), uint64_t{16});
    }

    void truthTableShowsTheRowsMarksTildeAndCopies() {
        TVexaChild* window = open(hand::srLatch());
        QVERIFY(window);
        // Puts the window in a state other than the one after loading, so a table computed from
        // the window's present levels could differ from the expected text.
        window->hitSwitch(window->circuit().at(0));
        const std::string before = levelsOf(window->circuit());
        command(CM_TRUTHTABLE);
        TruthTableDialog* dialog = computedTable();
        QVERIFY(dialog);
        // Tells a finished table from one whose wait ran out.
        QVERIFY(!dialog->isComputing());
        // From the state after loading, whatever the window's switches show now.
        const std::string text = "SWITCH_1 SWITCH_2 | LIGHT_7 LIGHT_8\n"
                                 "0 0 | ~ ~\n0 1 | 0 1\n1 0 | 1 0\n1 1 | 0 0\n";
        // Rows count upwards in binary with the first switch as the highest digit. With both
        // inputs 0 the latch is told to hold, so the inputs alone fix no level and both lights get
        // the tilde.
        QCOMPARE(dialog->table().text(), text);
        const TruthTableModel& model = dialog->table();
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("LIGHT_7"));
        // Columns 0 and 1 are the switches, so column 2 is LIGHT_7; row 0 is the input 0 0.
        QCOMPARE(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("~"));
        // A tilde cell has a background of its own, while a cell with a plain level returns none
        // and keeps the view's usual one.
        QVERIFY(model.data(model.index(0, 2), Qt::BackgroundRole).isValid());
        QVERIFY(!model.data(model.index(1, 2), Qt::BackgroundRole).isValid());
        QCOMPARE(model.data(model.index(2, 3), Qt::DisplayRole).toString(), QStringLiteral("0"));
        dialog->copyAsText();
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(text));
        dialog->copyAsCsv();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("SWITCH_1,SWITCH_2,LIGHT_7,LIGHT_8\n"
                                "0,0,~,~\n0,1,0,1\n1,0,1,0\n1,1,0,0\n"));
        // The flipped switch is still as it was: the table neither stepped the window's circuit
        // nor marked it as changed.
        QCOMPARE(levelsOf(window->circuit()), before);
        QVERIFY(!window->isModified());
    }

    // Cancel ends the computation at the next batch; the window was usable meanwhile.
    void truthTableCancels() {
        // Sixteen switches make 65536 rows, and the 3000 gates make each row slow, so the
        // computation is still going when the test cancels it.
        std::string text;
        for (int i = 0; i < 16; ++i)
            text += "5 0 0\n0 0\n";
        // The switches are elements 1 to 16, so the first NOT is element 17. It names 17, its own
        // output, and so flips at every step; each later gate names the one before it: i = 1
        // writes 17, i = 2 writes 18.
        for (int i = 0; i < 3000; ++i)
            text += "2 0 0\n" + std::to_string(17 + i - (i > 0 ? 1 : 0)) + " 0\n";
        QVERIFY(open(text));
        command(CM_TRUTHTABLE);
        auto* dialog = openDialog<TruthTableDialog>();
        QVERIFY(dialog);
        QVERIFY(dialog->isComputing());
        // Set up before cancel, so that the signal cannot slip past unseen.
        QSignalSpy computed(dialog, &TruthTableDialog::computed);
        command(CM_STEP); // the window answers while the table is computed
        QCOMPARE(frame->client()->activeChild()->stepCount(), uint64_t{1});
        dialog->cancel();
        QVERIFY(computed.wait(10000));
        // A cancelled table stays empty; the rows already worked out are not shown as if they were
        // the whole.
        QCOMPARE(dialog->table().rowCount(), 0);
    }

    // One switch more than the sixteen that the cancelling test has computed; 17 inputs would need
    // 131072 rows.
    void truthTableOfTooManyInputsPointsToTheCommandLine() {
        std::string text;
        for (int i = 0; i < 17; ++i)
            text += "5 0 0\n0 0\n";
        QVERIFY(open(text));
        // Must exist before the command: the message box holds up trigger until someone presses
        // its button.
        ModalAnswerer answerer = ModalAnswerer::pressing(QMessageBox::Ok);
        command(CM_TRUTHTABLE);
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY(answerer.seen.front().text.contains(QStringLiteral("torvane-sim --truth-table")));
        QVERIFY(!openDialog<TruthTableDialog>());
    }

    void runTestsListsEveryRowOnACopy() {
        TVexaChild* window = open(hand::halfAdder());
        QVERIFY(window);
        const std::string before = levelsOf(window->circuit());
        const QString vectors = folder->filePath(QStringLiteral("adder.vec"));
        writeFile(vectors, "SWITCH_1 SWITCH_2 | LIGHT_7 LIGHT_8\n"
                           "0 0 | 0 0\n1 1 | 1 1\n0 1 | 1 x\n");
        chooser->vectorAnswers = {vectors};
        command(CM_RUNTESTS);
        auto* dialog = openDialog<TestRunDialog>();
        QVERIFY(dialog);
        if (dialog->isRunning())
            QVERIFY(QSignalSpy(dialog, &TestRunDialog::finished).wait(10000));
        QCOMPARE(dialog->summary(), QStringLiteral("2 passed, 1 failed"));
        const QTableWidget& rows = dialog->rows();
        QCOMPARE(rows.rowCount(), 3);
        const QStringList second = {rows.item(1, 0)->text(), rows.item(1, 1)->text(),
                                    rows.item(1, 2)->text(), rows.item(1, 3)->text()};
        QCOMPARE(second, QStringList({"3", "fail", "LIGHT_7=1 LIGHT_8=1", "LIGHT_7=0 LIGHT_8=1"}));
        QCOMPARE(rows.item(2, 1)->text(), QStringLiteral("pass"));
        // The light marked x is left out of the expected levels.
        QCOMPARE(rows.item(2, 2)->text(), QStringLiteral("LIGHT_7=1"));
        QCOMPARE(levelsOf(window->circuit()), before);
        // No step was counted in the window, so the tests ran on another circuit.
        QCOMPARE(window->stepCount(), uint64_t{0});
    }

    void runTestsRefusesAMalformedVectorFileWithItsLine() {
        QVERIFY(open(hand::halfAdder()));
        const QString vectors = folder->filePath(QStringLiteral("bad.vec"));
        writeFile(vectors, "SWITCH_1 SWITCH_2 | LIGHT_7\n0 0 0 0\n");
        chooser->vectorAnswers = {vectors};
        ModalAnswerer answerer = ModalAnswerer::pressing(QMessageBox::Ok);
        command(CM_RUNTESTS);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.front().text,
                 QStringLiteral("bad.vec:2: 4 values where the header has 3 columns"));
        QVERIFY(!openDialog<TestRunDialog>());
    }
};

// Supplies main with a QApplication, which the widgets here need before the first test.
QTEST_MAIN(AnalysisTest)
#include "AnalysisTest.moc"
