// Opening and saving circuits through the windows' real code paths, the error boxes,
// and the question about unsaved changes.

#include "model/ElementKinds.h"
#include "resources/CommandIds.h"
#include "tests/support/UiTestSupport.h"
#include "ui/MainFrame.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that can't be opened gives the same empty array as an empty file, so where expected
// circuit text is compared with it, a missing file shows as a mismatch.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test starts from a fresh directory, chooser and main window made by init(). Commands go in
// through the frame's actions, the chooser supplies scripted paths where a user would pick a file,
// and a ModalAnswerer, set up before the step that may raise a box, answers it and records it in
// seen. The last two tests go past the scripted chooser and drive the real dialogs.
class FilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFrame> frame;
    // Shared with the client, so a test can script answers and read call counts while the window
    // uses the same object.
    std::shared_ptr<ScriptedFileChooser> chooser;
    // Outlives the window in each test: cleanup() drops only the frame, and the next init()
    // replaces the directory.
    std::unique_ptr<QTemporaryDir> dir;

    // Only composes the name; nothing is created, so it also serves for files that must not exist
    // yet.
    QString path(const QString& name) const { return dir->filePath(name); }
    // QAction::trigger() does nothing on a disabled action, so a command that is unavailable shows
    // up as a failure in a later check, not here.
    void command(uint16_t id) { frame->action(id)->trigger(); }

    // Returns whichever window is active afterwards, not the outcome of the opening. After a
    // refused or cancelled open that is the window that was active before, or null, so such tests
    // look at circuitWindows() instead.
    TVexaChild* openFile(const QString& file) {
        chooser->openAnswers = {file};
        command(CM_FILEOPEN);
        return frame->client()->activeChild();
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        chooser = std::make_shared<ScriptedFileChooser>();
        frame = std::make_unique<MainFrame>();
        frame->client()->setFileChooser(chooser);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
    // Deleting a widget sends no close event, so a test may leave changed circuits behind without
    // a question about saving them blocking the run.
    void cleanup() { frame.reset(); }

    void saveOnAnUntitledWindowAsksForANameAndTakesIt() {
        command(CM_CREATECHILD);
        TVexaChild* window = frame->client()->activeChild();
        command(CM_ADDSWITCH);
        const QString file = path("first.cir");
        chooser->saveAnswers = {file};
        command(CM_FILESAVE);
        QCOMPARE(chooser->saveCalls, 1);
        // An element is saved as a line with its kind and position, then a line with its two
        // links, where 0 means unwired. Here that is kind 5 at (0, 0) with nothing wired.
        QCOMPARE(readAll(file), QByteArray("5 0 0\n0 0\n"));
        // windowTitle() returns the raw text with Qt's [*] placeholder, which is drawn as an
        // asterisk only while the window is marked modified. The string is therefore the same
        // before and after a save, and the modified flag needs its own check.
        QCOMPARE(window->windowTitle(), QStringLiteral("first.cir[*]"));
        QCOMPARE(window->windowFilePath(), file);
        QCOMPARE(window->FileName(), file);
        QVERIFY(!window->isModified());

        // Once named, Save writes without asking and leaves the caption alone.
        command(CM_ADDHIGH);
        command(CM_FILESAVE);
        // The count runs on from the first save, so 1 means that no second name was asked for.
        QCOMPARE(chooser->saveCalls, 1);
        QCOMPARE(readAll(file), QByteArray("5 0 0\n0 0\n3 0 0\n0 0\n"));
        QCOMPARE(window->windowTitle(), QStringLiteral("first.cir[*]"));
    }

    void cancelledSaveAsChangesNothing() {
        command(CM_CREATECHILD);
        TVexaChild* window = frame->client()->activeChild();
        command(CM_ADDAND);
        // An empty name is how a cancelled dialog reports itself.
        chooser->saveAnswers = {QString()};
        command(CM_FILESAVEAS);
        QCOMPARE(chooser->saveCalls, 1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Untitled[*]"));
        QVERIFY(window->isWindowModified());
        QVERIFY(window->FileName().isEmpty());
        QVERIFY(window->isModified());
        // The directory was created empty for this test, so a single file in it would have come
        // from the cancelled save.
        QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
    }

    void openedFileShowsItsCircuitPausedUnderItsName() {
        const QString file = path("chain.cir");
        writeFile(file, kChain);
        TVexaChild* window = openFile(file);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("chain.cir[*]"));
        QCOMPARE(window->windowFilePath(), file);
        QCOMPARE(window->FileName(), file);
        // CM_RUNSTOP on a window opened from a file therefore starts it rather than stops it,
        // which unchangedWindowsCloseWithoutAQuestion relies on.
        QVERIFY(window->isPaused());
        QVERIFY(!window->isModified());
        QVERIFY(!window->isWindowModified());
        QCOMPARE(circuitText(*window), std::string(kChain));
    }

    // A window opens large enough for its circuit, but never past the area's edge; a
    // circuit taller than the area still shows its whole width beside the scroll bar.
    void openedWindowShowsTheCircuitAsFarAsTheAreaHasRoom_data() {
        QTest::addColumn<int>("farX");
        QTest::addColumn<int>("farY");
        QTest::addColumn<bool>("wholeWidthShown");
        QTest::addColumn<bool>("wholeHeightShown");
        // The frame is resized to 1200 by 900, so 700 and 420 fit inside the area, while 5000
        // exceeds it in either direction.
        QTest::newRow("wider than the default window") << 700 << 420 << true << true;
        QTest::newRow("wider than the area") << 5000 << 420 << false << true;
        QTest::newRow("taller than the area") << 700 << 5000 << true << false;
    }
    void openedWindowShowsTheCircuitAsFarAsTheAreaHasRoom() {
        QFETCH(int, farX);
        QFETCH(int, farY);
        QFETCH(bool, wholeWidthShown);
        QFETCH(bool, wholeHeightShown);
        frame->resize(1200, 900);
        const QString file = path("wide.cir");
        writeFile(file,
                  QStringLiteral("5 20 40\n0 0\n6 %1 %2\n1 0\n").arg(farX).arg(farY).toUtf8());
        TVexaChild* window = openFile(file);
        QVERIFY(window);
        const QRect shown = window->viewport()->rect();
        const auto inView = [&](int x, int y) {
            return shown.contains(window->view().toViewport(
                TPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}));
        };
        QVERIFY(inView(20, 40));
        // Each direction is probed with the other coordinate kept near the first element, so an
        // overflow in one cannot spoil the result of the other. With farX 700 the point is (732,
        // 40); with farY 5000 the height probe is (20, 5032), out of view, while the width still
        // shows.
        QCOMPARE(inView(farX + 32, 40), wholeWidthShown);
        QCOMPARE(inView(20, farY + 32), wholeHeightShown);
        QWidget* area = frame->client()->viewport();
        // The parent is the MDI subwindow, so this rectangle includes the title bar and borders
        // and is in the coordinates of the area's viewport.
        const QRect placed = window->parentWidget()->geometry();
        QVERIFY(area->rect().contains(placed));
        // With farX 5000 the whole width can't show, so this bound is what proves that the window
        // still opened wide instead of staying small.
        QVERIFY(placed.width() > 480);
    }

    // One file is shown by one window, whatever name it is opened by.
    void openingAnOpenFileActivatesItsWindow() {
        const QString file = path("chain.cir");
        writeFile(file, kChain);
        QVERIFY(QFile::link(file, path("link.cir")));
        TVexaChild* first = openFile(file);
        // Takes the activation away from the first window. Without it, activeChild() would still
        // give the first window even if opening the link had activated nothing.
        command(CM_CREATECHILD);
        QVERIFY(frame->client()->activeChild() != first);
        QCOMPARE(openFile(path("link.cir")), first);
        QCOMPARE(frame->client()->openFile(dir->path() + "/./chain.cir"), first);
        // The two are the window on chain.cir and the new untitled one; neither the link nor the
        // "/./" spelling added another.
        QCOMPARE(frame->client()->circuitWindows().size(), 2);
    }

    // Two windows on two files hold independent circuits.
    void windowsHoldIndependentCircuits() {
        writeFile(path("a.cir"), kChain);
        writeFile(path("b.cir"), kChain);
        TVexaChild* first = openFile(path("a.cir"));
        TVexaChild* second = openFile(path("b.cir"));
        QVERIFY(first && second && first != second);
        // Changes only the second circuit, so a shared circuit would show up as changed text in
        // the first.
        second->moveElement(second->circuit().at(0), TPoint(5, 5));
        QCOMPARE(circuitText(*first), std::string(kChain));
        QVERIFY(second->isWindowModified());
        QVERIFY(!first->isWindowModified());
    }

    void savedCircuitOpensAgainAsItWas() {
        // Kind 7 has a line of its own before its links. Links count elements from 1, so "1 1"
        // wires both inputs of the second element to the first, which is circuit().at(0) in the
        // last check.
        writeFile(path("clock.cir"), "7 20 100\n3 \n0 0\n0 60 100\n1 1\n");
        TVexaChild* original = openFile(path("clock.cir"));
        QVERIFY(original);
        chooser->saveAnswers = {path("copy.cir")};
        command(CM_FILESAVEAS);
        // Must be read before the close below, since the window and its circuit may be gone
        // afterwards. The close raises no question because the circuit was just saved.
        const std::string originalText = circuitText(*original);
        original->parentWidget()->close();
        TVexaChild* copy = openFile(path("copy.cir"));
        QVERIFY(copy && copy != original);
        QCOMPARE(circuitText(*copy), originalText);
        QCOMPARE(copy->circuit().at(1)->getLink1(), copy->circuit().at(0));
    }

    void cancelledOpenOpensNothing() {
        // Should an error box appear after all, it is answered and recorded in seen instead of
        // blocking the test.
        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Ok);
        chooser->openAnswers = {QString()};
        command(CM_FILEOPEN);
        QCOMPARE(chooser->openCalls, 1);
        QVERIFY(frame->client()->circuitWindows().isEmpty());
        QVERIFY(user.seen.isEmpty());
    }

    void refusedFileOpensNoWindowAndSaysWhy_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("where");
        QTest::newRow("no such file") << QByteArray() << QStringLiteral(": ");
        QTest::newRow("unknown kind") << QByteArray("12 0 0\n0 0\n") << QStringLiteral(":1: ");
        QTest::newRow("out of range")
            << QByteArray("0 0 0\n0 0\n1 40000 0\n0 0\n") << QStringLiteral(":3: ");
        QTest::newRow("stray line")
            << QByteArray("0 0 0\n0 0\nwired by hand\n1 0 0\n0 0\n") << QStringLiteral(":3: ");
    }

    void refusedFileOpensNoWindowAndSaysWhy() {
        QFETCH(QByteArray, content);
        QFETCH(QString, where);
        command(CM_CREATECHILD);
        TVexaChild* running = frame->client()->activeChild();
        // Sets the circuit running, so that the last check can tell whether the refused file
        // disturbed it.
        command(CM_RUNSTOP);
        const QString file = path("bad.cir");
        // A null array means that no file is written at all, which differs from an empty one:
        // writing that would create the file.
        if (!content.isNull())
            writeFile(file, content);

        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Ok);
        openFile(file);
        QCOMPARE(user.seen.size(), 1);
        QCOMPARE(user.seen[0].caption, QStringLiteral("Error!"));
        QCOMPARE(user.seen[0].icon, QMessageBox::Critical);
        QVERIFY2(user.seen[0].text.startsWith(file + where), qPrintable(user.seen[0].text));
        // Text must follow the path and position, so a message without a reason fails.
        QVERIFY(user.seen[0].text.size() > file.size() + where.size());
        QCOMPARE(frame->client()->circuitWindows(), QList<TVexaChild*>({running}));
        QVERIFY(!running->isPaused());
    }

    void failedSaveSaysWhyAndKeepsTheOldNameAndFile() {
        const QString file = path("chain.cir");
        writeFile(file, kChain);
        TVexaChild* window = openFile(file);
        // Makes the circuit differ from its file, so the failed save has a change to keep and the
        // old file's bytes show whether it was touched.
        command(CM_ADDAND);
        // A directory where the file should go cannot be written over.
        QVERIFY(QDir(dir->path()).mkdir("taken.cir"));
        chooser->saveAnswers = {path("taken.cir")};

        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Ok);
        command(CM_FILESAVEAS);
        QCOMPARE(user.seen.size(), 1);
        QCOMPARE(user.seen[0].caption, QStringLiteral("Error!"));
        QVERIFY(user.seen[0].text.startsWith(path("taken.cir") + ": "));
        QCOMPARE(window->FileName(), file);
        QCOMPARE(window->windowTitle(), QStringLiteral("chain.cir[*]"));
        QVERIFY(window->isModified());
        QVERIFY(window->isWindowModified());
        QCOMPARE(readAll(file), QByteArray(kChain));
    }

    void closingAChangedWindowAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("written");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << true << false;
        QTest::newRow("Discard") << int(QMessageBox::Discard) << false << false;
        QTest::newRow("Save") << int(QMessageBox::Save) << false << true;
    }

    void closingAChangedWindowAsksFirst() {
        QFETCH(int, answer);
        QFETCH(bool, staysOpen);
        QFETCH(bool, written);
        command(CM_CREATECHILD);
        command(CM_ADDNOT);
        // Scripted for all three answers, but only Save leads to a name being asked for, as the
        // window is untitled. The file's existence at the end tells the cases apart.
        chooser->saveAnswers = {path("asked.cir")};

        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::StandardButton(answer));
        frame->client()->activeSubWindow()->close();
        QCOMPARE(user.seen.size(), 1);
        QCOMPARE(user.seen[0].buttons,
                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        QVERIFY(user.seen[0].text.contains("Untitled"));
        // A closed window may be deleted only when events run, so the count is polled rather than
        // read once.
        QTRY_COMPARE(frame->client()->circuitWindows().size(), staysOpen ? 1 : 0);
        QCOMPARE(QFile::exists(path("asked.cir")), written);
    }

    void saveAsksBeforeOverwritingAFileChangedOnDisk_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("No") << int(QMessageBox::No) << false;
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    }

    void saveAsksBeforeOverwritingAFileChangedOnDisk() {
        QFETCH(int, answer);
        QFETCH(bool, written);
        const QString file = path("shared.cir");
        writeFile(file, kChain);
        TVexaChild* window = openFile(file);
        command(CM_ADDAND);
        const QByteArray theirs = "3 0 0\n0 0\n";
        // Written behind the window's back, after it read the file and before it saves.
        writeFile(file, theirs);

        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::StandardButton(answer));
        command(CM_FILESAVE);
        QCOMPARE(user.seen.size(), 1);
        QCOMPARE(user.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(user.seen[0].text.contains("shared.cir"));
        // After No the other content stays and the circuit still counts as modified; after Yes the
        // file differs from it and the circuit counts as saved.
        QCOMPARE(readAll(file) == theirs, !written);
        QCOMPARE(window->isModified(), !written);
    }

    // The window's own saves are not someone else's writing.
    void savingTwiceAsksNothing() {
        const QString file = path("mine.cir");
        writeFile(file, kChain);
        openFile(file);
        // A question asked by mistake would be recorded and answered No, leaving the file without
        // the additions, so both checks at the end would notice.
        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::No);
        // The second round is the one that matters: by then the file on disk is no longer what was
        // opened, but what the first save wrote.
        for (uint16_t add : {CM_ADDAND, CM_ADDOR}) {
            command(add);
            command(CM_FILESAVE);
        }
        QVERIFY(user.seen.isEmpty());
        QCOMPARE(readAll(file), QByteArray(kChain) + "0 0 0\n0 0\n1 0 0\n0 0\n");
    }

    void unchangedWindowsCloseWithoutAQuestion() {
        writeFile(path("chain.cir"), kChain);
        TVexaChild* window = openFile(path("chain.cir"));
        command(CM_RUNSTOP);
        QTest::qWait(30); // running changes levels, not what the file holds
        command(CM_RESET);
        // Cancel would keep the window open, so an unexpected question also fails the check that
        // it went away.
        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Cancel);
        window->parentWidget()->close();
        QTRY_VERIFY(frame->client()->circuitWindows().isEmpty());
        QVERIFY(user.seen.isEmpty());
    }

    // Of the three circuits the first is left unchanged. Cancel at the first question stops the
    // closing, so one box is seen and all three windows stay; Discard goes on through both changed
    // circuits, so two are seen.
    void closingTheMainWindowAsksForEveryChangedCircuit() {
        command(CM_CREATECHILD);
        command(CM_CREATECHILD);
        command(CM_ADDLIGHT);
        command(CM_CREATECHILD);
        command(CM_ADDCLOCK);
        {
            // The inner scope ends this answerer before the next is made, so the two never compete
            // for a box and each counts only its own.
            ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Cancel);
            QVERIFY(!frame->close());
            QCOMPARE(user.seen.size(), 1);
            QVERIFY(frame->isVisible());
            QCOMPARE(frame->client()->circuitWindows().size(), 3);
        }
        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Discard);
        QVERIFY(frame->close());
        QCOMPARE(user.seen.size(), 2);
    }

    // The Save As dialog itself: its filters, the default extension, and the question
    // before a file is replaced.
    void saveDialogAddsTheExtensionAndConfirmsOverwriting() {
        DialogFileChooser dialogs;
        QStringList filters;
        QString suffix;
        // Called for each modal widget that appears. The question about replacing comes up while
        // the dialog's accept() is still running, so the same callback has to handle both kinds.
        ModalAnswerer user([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                filters = dialog->nameFilters();
                suffix = dialog->defaultSuffix();
                // What the user types into the name field, without an extension.
                dialog->setDirectory(dir->path());
                // This is the object name of the name field in Qt's own file dialog; a native
                // platform dialog has no such child to find.
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText("typed");
                // QFileDialog declares accept() protected, but it is public in QDialog. The call
                // is virtual, so the file dialog's own checks still run.
                static_cast<QDialog*>(dialog)->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->button(QMessageBox::Yes)->click();
            }
        });
        // Choosing a name creates no file, so nothing exists to replace yet and the dialog is the
        // only modal seen.
        QCOMPARE(dialogs.saveFileName(frame.get()), path("typed.cir"));
        QCOMPARE(filters, QStringList({"Circuit files (*.cir)", "All files (*)"}));
        QCOMPARE(suffix, QStringLiteral("cir"));
        QCOMPARE(user.seen.size(), 1);

        writeFile(path("typed.cir"), kChain);
        QCOMPARE(dialogs.saveFileName(frame.get()), path("typed.cir"));
        QCOMPARE(user.seen.size(), 3); // the dialog, then the question about replacing
    }

    // The Open dialog takes a typed name as it is, so a file without a dot can be opened.
    void openDialogFindsFilesWithoutADot() {
        writeFile(path("chain"), kChain);
        // A decoy: if the dialog added the extension to the typed "chain", it would find this file
        // and return the wrong path without an error.
        writeFile(path("chain.cir"), "");
        DialogFileChooser dialogs;
        QStringList filters;
        ModalAnswerer user([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // Returns from the callback only, but still marks the test as failed if something
            // other than a file dialog appears.
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            dialog->setDirectory(dir->path());
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("chain");
            static_cast<QDialog*>(dialog)->accept();
        });
        QCOMPARE(dialogs.openFileName(frame.get()), path("chain"));
        QCOMPARE(filters, QStringList({"Circuit files (*.cir)", "All files (*)"}));
        QCOMPARE(user.seen.size(), 1);
    }
};

QTEST_MAIN(FilesTest)
#include "FilesTest.moc"
