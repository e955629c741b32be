// The list of recent files: its order, its limit and its keeping in the settings; the
// File menu's numbered items, choosing one, and one whose file has gone; the main
// window's size and place across runs.

#include "ui/RecentFiles.h"
#include "model/ElementKinds.h"
#include "resources/CommandIds.h"
#include "tests/support/UiTestSupport.h"
#include "ui/MainFrame.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Menu items as "text" or "-" for a separator.
QStringList itemTexts(const QList<QAction*>& items) {
    QStringList texts;
    for (QAction* item : items)
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return texts;
}

// The File menu as the user sees it when it opens.
QList<QAction*> openedFileMenu(MainFrame& frame) {
    // Emitting the signal does what opening the menu would, without a popup that blocks the test.
    // The numbered items are brought up to date in response, so the actions are read only
    // afterwards.
    emit frame.fileMenu()->aboutToShow();
    return frame.fileMenu()->actions();
}

// The text must match in full, with the number and its ampersand, as in "&2 a.cir". Each call
// opens the menu anew, so the numbers follow the current order. The result is null when nothing
// matches, and callers trigger it directly.
QAction* fileMenuItem(MainFrame& frame, const QString& text) {
    for (QAction* item : openedFileMenu(frame))
        if (item->text() == text)
            return item;
    return nullptr;
}

} // namespace

// Tests of the list alone use a settings file in a temporary folder, while those with a main
// window go through the process's default settings. Both start empty for every test, so no test
// depends on the order they run in.
class RecentFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString& name) const { return dir->filePath(name); }
    QString settingsFile() const { return path("settings/torvane.conf"); }

    // Whatever an earlier test's windows left in this process's own settings goes.
    static void forgetSettings() {
        QSettings settings;
        settings.clear();
        // Writes the cleared state out now, before a main window of the next test reads the
        // settings.
        settings.sync();
    }

    // Each file, written, opened and closed again: listed, with no window left.
    void openAndClose(MainFrame& frame, const QStringList& names) {
        // The order of the names matters: the last one opened becomes the newest, so a.cir
        // followed by b.cir gives "&1 b.cir" and "&2 a.cir".
        for (const QString& name : names) {
            writeFile(path(name), kChain);
            QVERIFY(frame.client()->openFile(path(name)));
        }
        frame.client()->closeAllSubWindows();
        // Closed windows may go only once the event loop runs, so this waits for the count to
        // reach zero instead of checking it once.
        QTRY_VERIFY(frame.client()->circuitWindows().isEmpty());
    }

private slots:
    void init() {
        // Replacing the folder object deletes the previous test's folder with everything in it.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        forgetSettings();
    }

    void testsKeepTheirSettingsAwayFromTheUsers() {
        const QString file = QSettings().fileName();
        // The settings are cleared before every test, so running against the user's real
        // configuration folder would wipe what is stored there.
        QVERIFY2(!file.startsWith(QDir::homePath() + "/.config/"), qPrintable(file));
        QVERIFY2(file.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")), qPrintable(file));
    }

    void newestComesFirstAndOnce() {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        RecentFiles recent(settings);
        QVERIFY(recent.paths().isEmpty());
        recent.add("/c/a.cir");
        recent.add("/c/b.cir");
        recent.add("/c/c.cir");
        QCOMPARE(recent.paths(), QStringList({"/c/c.cir", "/c/b.cir", "/c/a.cir"}));
        // Used again, whatever the spelling of its name: first, and still once.
        recent.add("/c/./x/../a.cir");
        // The odd spelling reduces to /c/a.cir, which is already third in the list. It moves to
        // the front and the other two keep their order.
        QCOMPARE(recent.paths(), QStringList({"/c/a.cir", "/c/c.cir", "/c/b.cir"}));
        recent.remove("/c/c.cir");
        QCOMPARE(recent.paths(), QStringList({"/c/a.cir", "/c/b.cir"}));
        // Removing a path that is not listed changes nothing.
        recent.remove("/c/never.cir");
        QCOMPARE(recent.paths(), QStringList({"/c/a.cir", "/c/b.cir"}));
    }

    void relativeNameIsKeptAsAbsolute() {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        RecentFiles recent(settings);
        recent.add("here.cir");
        QCOMPARE(recent.paths(), QStringList({QDir::current().absoluteFilePath("here.cir")}));
    }

    void fullListDropsTheOldest() {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        RecentFiles recent(settings);
        QStringList expected;
        // Two more files than fit are added, so /c/1.cir and /c/2.cir drop out and /c/3.cir is the
        // oldest one left.
        for (int i = 1; i <= RecentFiles::kCapacity + 2; ++i) {
            const QString file = QStringLiteral("/c/%1.cir").arg(i);
            recent.add(file);
            expected.prepend(file);
        }
        QCOMPARE(recent.paths(), expected.mid(0, RecentFiles::kCapacity));
        QCOMPARE(recent.paths().last(), QStringLiteral("/c/3.cir"));
    }

    // Written at once, so that the next run and another running instance see it.
    void listIsKeptInTheSettingsFile() {
        {
            QSettings settings(settingsFile(), QSettings::IniFormat);
            // Each RecentFiles here is a temporary, so the list has to live in the settings and
            // not in the object. The first settings object must also see what was added through
            // the second.
            RecentFiles(settings).add("/c/a.cir");
            QSettings other(settingsFile(), QSettings::IniFormat);
            RecentFiles(other).add("/c/b.cir");
            QCOMPARE(RecentFiles(settings).paths(), QStringList({"/c/b.cir", "/c/a.cir"}));
        }
        // Both earlier settings objects are gone by now, so this one stands for a later run.
        QSettings later(settingsFile(), QSettings::IniFormat);
        QCOMPARE(RecentFiles(later).paths(), QStringList({"/c/b.cir", "/c/a.cir"}));
    }

    void handEditedListIsTidied() {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        // Without the empty entry and the repeated one, kCapacity + 1 different paths remain. The
        // limit must therefore still cut the last, while /c/a.cir keeps its place at the front.
        QStringList stored{"/c/a.cir", "", "/c/a.cir"};
        for (int i = 0; i < RecentFiles::kCapacity; ++i)
            stored << QStringLiteral("/c/%1.cir").arg(i);
        // Writes the stored key directly, past add(), as an edit by hand would. Renaming the key
        // in RecentFiles would break this test.
        settings.setValue("recentFiles", stored);
        const QStringList paths = RecentFiles(settings).paths();
        QCOMPARE(paths.size(), RecentFiles::kCapacity);
        QCOMPARE(paths.first(), QStringLiteral("/c/a.cir"));
        QCOMPARE(paths.count("/c/a.cir"), 1);
        QVERIFY(!paths.contains(QString()));

        // One entry alone reads as a plain string.
        settings.setValue("recentFiles", "/c/only.cir");
        QCOMPARE(RecentFiles(settings).paths(), QStringList({"/c/only.cir"}));
        // A value that is present but null must read as an empty list.
        settings.setValue("recentFiles", QVariant());
        QVERIFY(RecentFiles(settings).paths().isEmpty());
    }

    // Opened and saved files are listed above Exit, numbered, newest first, the path as hint.
    void fileMenuListsOpenedAndSavedFiles() {
        writeFile(path("a.cir"), kChain);
        // The ampersand in this name would mark a shortcut letter in a menu, so the item has to
        // show it doubled, as "R&&D.cir".
        writeFile(path("R&D.cir"), kChain);
        auto chooser = std::make_shared<ScriptedFileChooser>();
        MainFrame frame;
        frame.client()->setFileChooser(chooser);
        // With no recent files a single separator stands before Exit. The 13 items up to and
        // including that separator stay the same, so the first recent file is at index 13, where
        // the later mid(13, ...) calls start.
        QCOMPARE(
            itemTexts(openedFileMenu(frame)),
            QStringList({"&New", "&Open", "&Close", "&Save", "Save &as", "-", "&Export Picture...",
                         "Export &Waveform...", "Export Timing &Diagram...", "Export &Verilog...",
                         "Print Pre&view...", "&Print...", "-", "E&xit"}));

        QVERIFY(frame.client()->openFile(path("a.cir")));
        QVERIFY(frame.client()->openFile(path("R&D.cir")));
        frame.action(CM_CREATECHILD)->trigger();
        // A new window has no file name yet, so saving it asks the chooser, which gives this
        // scripted answer. The answer must be in place before the save is triggered.
        chooser->saveAnswers = {path("new.cir")};
        frame.action(CM_FILESAVE)->trigger();
        QVERIFY(QFile::exists(path("new.cir")));
        QCOMPARE(
            itemTexts(openedFileMenu(frame)),
            QStringList({"&New", "&Open", "&Close", "&Save", "Save &as", "-", "&Export Picture...",
                         "Export &Waveform...", "Export Timing &Diagram...", "Export &Verilog...",
                         "Print Pre&view...", "&Print...", "-", "&1 new.cir", "&2 R&&D.cir",
                         "&3 a.cir", "-", "E&xit"}));
        // The item shows only the file's name, so the full path in the status tip is what tells
        // apart files of the same name in different folders.
        QCOMPARE(fileMenuItem(frame, "&3 a.cir")->statusTip(), path("a.cir"));

        // Saving an opened file again makes it the newest; the menu is built afresh.
        frame.client()->openFile(path("a.cir"));
        frame.action(CM_FILESAVE)->trigger();
        QCOMPARE(itemTexts(openedFileMenu(frame)).mid(13, 3),
                 QStringList({"&1 a.cir", "&2 new.cir", "&3 R&&D.cir"}));
    }

    void refusedFileIsNotListed() {
        writeFile(path("bad.cir"), "garbage\n");
        MainFrame frame;
        // The answerer is set up before the file is opened, because the message box holds up
        // openFile() until someone presses its button.
        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Ok);
        QVERIFY(!frame.client()->openFile(path("bad.cir")));
        QCOMPARE(user.seen.size(), 1);
        QVERIFY(frame.recentFiles().paths().isEmpty());
    }

    void choosingAnEntryOpensItsFile() {
        MainFrame frame;
        openAndClose(frame, {"a.cir", "b.cir"});

        // The file opened first is the older of the two and so has number 2.
        fileMenuItem(frame, "&2 a.cir")->trigger();
        QCOMPARE(frame.client()->circuitWindows().size(), 1);
        QCOMPARE(frame.client()->activeChild()->FileName(), path("a.cir"));
        QCOMPARE(circuitText(*frame.client()->activeChild()), std::string(kChain));
        // Opening from the menu counts as a use, so a.cir moves ahead of b.cir.
        QCOMPARE(frame.recentFiles().paths(), QStringList({path("a.cir"), path("b.cir")}));
    }

    void entryWhoseFileVanishedSaysSoAndGoes() {
        MainFrame frame;
        openAndClose(frame, {"a.cir", "gone.cir"});
        // The file goes only after it has been listed, so the menu still offers it and the failure
        // shows when it is chosen.
        QVERIFY(QFile::remove(path("gone.cir")));

        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Ok);
        fileMenuItem(frame, "&1 gone.cir")->trigger();
        QCOMPARE(user.seen.size(), 1);
        QCOMPARE(user.seen[0].icon, QMessageBox::Warning);
        QVERIFY2(user.seen[0].text.contains(path("gone.cir")), qPrintable(user.seen[0].text));
        QVERIFY(user.seen[0].text.contains("no longer exists"));
        QVERIFY(frame.client()->circuitWindows().isEmpty());
        QCOMPARE(frame.recentFiles().paths(), QStringList({path("a.cir")}));
        // One entry is left, so the separator before Exit follows it directly, and the remaining
        // file has moved up to number 1.
        QCOMPARE(itemTexts(openedFileMenu(frame)).mid(13, 2), QStringList({"&1 a.cir", "-"}));
    }

    // A restart: the next main window finds the list, its size and its place again.
    void listAndWindowOutlastTheRun() {
        writeFile(path("a.cir"), kChain);
        QRect shownAt;
        {
            MainFrame frame;
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
            frame.setGeometry(QRect(40, 50, 700, 500));
            QTRY_COMPARE(frame.size(), QSize(700, 500));
            // The place is read back from the window instead of taken from the request, since the
            // window system may put it elsewhere than (40, 50).
            shownAt = frame.geometry();
            frame.client()->openFile(path("a.cir"));
            // The close has to be accepted, as this is when the size and place are kept for the
            // next window.
            QVERIFY(frame.close());
        }
        MainFrame next;
        // The next window is never shown, so its geometry must already be restored when it is
        // constructed.
        QCOMPARE(next.geometry(), shownAt);
        QCOMPARE(itemTexts(openedFileMenu(next)).mid(13, 1), QStringList({"&1 a.cir"}));
    }

    // A window that stays open keeps the saved size and place as they were.
    void cancelledCloseKeepsTheSavedWindow() {
        {
            MainFrame frame;
            frame.show();
            frame.setGeometry(QRect(40, 50, 700, 500));
            // This first, accepted close saves 700 by 500 as the size that the cancelled one must
            // leave alone.
            QVERIFY(frame.close());
        }
        MainFrame frame;
        frame.show();
        frame.setGeometry(QRect(60, 70, 600, 400));
        frame.action(CM_CREATECHILD)->trigger();
        // The added element leaves unsaved changes, so closing the main window asks first and can
        // be cancelled.
        frame.client()->activeChild()->AddElement(pAND);
        {
            ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Cancel);
            QVERIFY(!frame.close());
            QCOMPARE(user.seen.size(), 1);
        }
        // Made while the other window is still open at its new size. Finding 700 by 500 and not
        // 600 by 400 shows that the refused close saved nothing.
        MainFrame next;
        QCOMPARE(next.size(), QSize(700, 500));
    }
};

QTEST_MAIN(RecentFilesTest)
#include "RecentFilesTest.moc"
