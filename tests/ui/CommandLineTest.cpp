// The command line: the program's names and version, which files it names and how
// relative names are taken, the texts that need no display, and opening several files at
// start, one of them refused.

#include "ui/CommandLine.h"
#include "resources/Version.h"
#include "tests/support/UiTestSupport.h"
#include "ui/MainFrame.h"
#include "ui/Pictures.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QCommandLineParser>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What one run of the program left behind: its exit code, or -1 when it ended by a crash, and all
// it wrote to each stream.
struct Run {
    int status;
    QString out;
    QString err;
};

// The program started with no display; with a platform for Qt only when one is named.
// In the given locale, English unless told.
Run runProgram(const QStringList& arguments, const QString& platform = {},
               const QString& locale = QStringLiteral("C")) {
    QProcess program;
    // Begins with the test's own environment and changes only what would make the result depend on
    // the machine.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These three outrank LANG, so one of them set on the machine would override the locale asked
    // for.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), locale);
    // With both display variables gone, a run that tries to open a window on a display finds none.
    // The platform variable goes too, since the test itself may have been started with it.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TORVANE_PROGRAM), arguments);
    // A program that waits for a user, with a window or a message box, would never end by itself,
    // so it is stopped after ten seconds.
    if (!program.waitForFinished(10000))
        program.kill();
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

} // namespace

// Some tests call the command line functions in this process; others start the built program,
// because exit codes, output streams and the need for a display show only there.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all the tests. It sets the application's names and version, which the first
    // test reads back.
    void initTestCase() { describeApplication(); }

    void applicationIsDescribedForSettingsAndDesktop() {
        QCOMPARE(QCoreApplication::applicationVersion(), QString::fromUtf8(kTorvaneVersion));
        QVERIFY(!QCoreApplication::applicationVersion().isEmpty());
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("torvane"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("torvane"));
        // Settings opened without arguments take their file name from the application's names, so
        // this shows that those were set in a form QSettings uses.
        QCOMPARE(QFileInfo(QSettings().fileName()).fileName(), QStringLiteral("torvane.conf"));
    }

    // The same pictures as the desktop's, each at its own size rather than scaled.
    void applicationIconHasEveryInstalledSize() {
        const QIcon icon = applicationIcon();
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            // Asking for a pixmap alone would not prove much, as Qt scales a larger picture down;
            // the list of sizes names those really in the icon.
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
            const QImage picture = icon.pixmap(size).toImage();
            QCOMPARE(picture.size(), QSize(size, size));
        }
    }

    // The folder /work/x need not exist: the expected names follow from the text alone.
    void filesAreTakenFromTheCurrentFolder_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("relative") << QStringList{"a.cir"} << QStringList{"/work/x/a.cir"};
        QTest::newRow("in a subfolder")
            << QStringList{"sub/./b.cir"} << QStringList{"/work/x/sub/b.cir"};
        QTest::newRow("above") << QStringList{"../c.cir"} << QStringList{"/work/c.cir"};
        QTest::newRow("absolute") << QStringList{"/tmp/d.cir"} << QStringList{"/tmp/d.cir"};
        // A file named twice stays in the list twice, and the order is the one typed.
        QTest::newRow("several, in order")
            << QStringList{"b.cir", "/tmp/a.cir", "b.cir"}
            << QStringList{"/work/x/b.cir", "/tmp/a.cir", "/work/x/b.cir"};
        // After the double dash everything is a file name, even --help.
        QTest::newRow("a dash-named file after --")
            << QStringList{"--", "-v.cir", "--help"}
            << QStringList{"/work/x/-v.cir", "/work/x/--help"};
        QTest::newRow("a name with spaces")
            << QStringList{"my circuit.cir"} << QStringList{"/work/x/my circuit.cir"};
    }
    void filesAreTakenFromTheCurrentFolder() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QCommandLineParser parser;
        addOptions(parser);
        // The first entry stands for the program's name, which the parser skips. parse only
        // reports success or failure, whereas process would end the test program on an error.
        QVERIFY(parser.parse(QStringList{"torvane"} + arguments));
        QCOMPARE(circuitFiles(parser, QDir(QStringLiteral("/work/x"))), files);
    }

    // `link/../x.cir` is beside where the link leads, as the system walks it, wherever a
    // name comes in: the command line, opening a file, Save As. A link to the circuit
    // itself stays the name the window shows.
    void dotsAfterALinkGoWhereTheSystemGoes() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The temporary folder may itself be reached through a link, and the names below are
        // compared as text, so the root is resolved first.
        const QString root = QFileInfo(dir.path()).canonicalFilePath();
        QVERIFY(QDir(root).mkpath(QStringLiteral("deep/inner")));
        // A decoy: cleaning link/../x.cir as mere text gives this file, while the system arrives
        // at deep/x.cir. Their contents differ, so the test can tell which one was opened.
        writeFile(root + "/x.cir", "3 10 10\n0 0\n");
        writeFile(root + "/deep/x.cir", kChain);
        // The link leads to deep/inner, so the folder above its target is deep, not the root.
        QVERIFY(QFile::link(root + "/deep/inner", root + "/link"));
        QVERIFY(QFile::link(root + "/deep/x.cir", root + "/alias.cir"));

        QCommandLineParser parser;
        addOptions(parser);
        // new.cir does not exist, and its folder must be resolved all the same. alias.cir is
        // itself a link to a circuit and keeps its own name.
        QVERIFY(parser.parse({"torvane", "link/../x.cir", "alias.cir", "link/../new.cir"}));
        QCOMPARE(circuitFiles(parser, QDir(root)),
                 (QStringList{root + "/deep/x.cir", root + "/alias.cir", root + "/deep/new.cir"}));

        auto chooser = std::make_shared<ScriptedFileChooser>();
        TVexaClient client;
        client.setFileChooser(chooser);
        // Presses away a message box that should not come, which would otherwise block the test;
        // the check at the end then finds it in the list.
        ModalAnswerer noErrors = ModalAnswerer::pressing(QMessageBox::Ok);
        TVexaChild* window = client.openFile(root + "/link/../x.cir");
        QVERIFY(window);
        QCOMPARE(window->FileName(), root + "/deep/x.cir");
        QCOMPARE(circuitText(*window), std::string(kChain));
        // The same file under the link's name is the window already open.
        QCOMPARE(client.openFile(root + "/alias.cir"), window);

        // Saving takes the same path through the link: the new file belongs in deep, and none may
        // appear in the root.
        chooser->saveAnswers = {root + "/link/../saved.cir"};
        QVERIFY(window->SaveAsFile());
        QCOMPARE(window->FileName(), root + "/deep/saved.cir");
        QVERIFY(QFileInfo::exists(root + "/deep/saved.cir"));
        QVERIFY(!QFileInfo::exists(root + "/saved.cir"));
        QVERIFY(noErrors.seen.isEmpty());
    }

    void unknownOptionIsAnError() {
        QCommandLineParser parser;
        addOptions(parser);
        // The bad option spoils the whole line, even with a good file name after it, and the error
        // text names the option.
        QVERIFY(!parser.parse({"torvane", "--frobnicate", "a.cir"}));
        QVERIFY(parser.errorText().contains("frobnicate"));
    }

    // The answer is needed before any application object exists, since making one for a graphical
    // program already calls for a display. A doubtful line is therefore left to the normal start.
    void onlyHelpOrVersionAloneNeedsNoDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("textOnly");
        QTest::newRow("--help") << QStringList{"--help"} << true;
        QTest::newRow("-h") << QStringList{"-h"} << true;
        QTest::newRow("--version") << QStringList{"--version"} << true;
        QTest::newRow("-v") << QStringList{"-v"} << true;
        QTest::newRow("nothing") << QStringList{} << false;
        QTest::newRow("a file") << QStringList{"a.cir"} << false;
        // A file beside the option is enough to make this false, although the option alone would
        // give true.
        QTest::newRow("help with a file") << QStringList{"--help", "a.cir"} << false;
        // Qt's own options are known only to the application object.
        QTest::newRow("a Qt option") << QStringList{"-platform", "xcb", "--help"} << false;
        QTest::newRow("--help-all lists Qt's options") << QStringList{"--help-all"} << false;
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << false;
    }
    void onlyHelpOrVersionAloneNeedsNoDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, textOnly);
        QCOMPARE(asksOnlyForText(QStringList{"torvane"} + arguments), textOnly);
    }

    // Neither run has a display or a named platform, so exit code 0 shows that the text was
    // printed without either.
    void programAnswersHelpAndVersionWithoutDisplay() {
        const Run version = runProgram({"--version"});
        QCOMPARE(version.status, 0);
        // Compared as a whole, so any further output on this stream would fail the test.
        QCOMPARE(version.out, QStringLiteral("torvane %1\n").arg(kTorvaneVersion));
        const Run help = runProgram({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY2(help.out.contains("[FILE.cir...]"), qPrintable(help.out));
        QVERIFY(help.out.contains("--version"));
    }

    void helpIsInTheLanguageOfTheLocale() {
        // The locale reaches the program through LANG alone, as runProgram has removed the
        // variables that come before it.
        const Run help = runProgram({"--help"}, {}, QStringLiteral("de_DE.UTF-8"));
        QCOMPARE(help.status, 0);
        QVERIFY2(help.out.contains("Simulator für digitale Logikschaltungen") &&
                     help.out.contains("[DATEI.cir...]"),
                 qPrintable(help.out));
        // Option names stay the same in every language; only the descriptions and the file
        // placeholder are translated.
        QVERIFY(help.out.contains("--version"));
    }

    // Qt takes its own options off the line first, so these are answered with a display.
    void programTellsQtOptionsFromUnknownOnes() {
        // The offscreen platform needs no display, so the program can build its application object
        // here, and that object removes -platform with its value before the program's own options
        // are read.
        const Run withQtOption = runProgram({"-platform", "offscreen", "--version"});
        QCOMPARE(withQtOption.status, 0);
        QCOMPARE(withQtOption.out, QStringLiteral("torvane %1\n").arg(kTorvaneVersion));
        // Here the platform comes by the environment, so --frobnicate is the only option on the
        // line and the message must be about it.
        const Run wrong = runProgram({"--frobnicate", "a.cir"}, QStringLiteral("offscreen"));
        // The error shows in the exit code and on the error stream, with nothing on standard
        // output for a script to mistake for a result.
        QCOMPARE(wrong.status, 1);
        QVERIFY2(wrong.err.contains("frobnicate"), qPrintable(wrong.err));
        QVERIFY(wrong.out.isEmpty());
    }

    // Each file in a window of its own, in the order named; a refused one is reported in
    // the "Error!" box and the ones after it still open.
    void namedFilesOpenEachInItsWindowPastARefusedOne() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath("a.cir"), kChain);
        // The first line is good and the second holds a word where numbers belong, so the file
        // exists but is refused. missing.cir is never written and fails in the other way.
        writeFile(dir.filePath("bad.cir"), "5 20 40\nswitch\n");
        writeFile(dir.filePath("c.cir"), "3 10 10\n0 0\n");

        QCommandLineParser parser;
        addOptions(parser);
        QVERIFY(parser.parse({"torvane", "a.cir", "bad.cir", "missing.cir", "c.cir"}));
        MainFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Must be in place before the files are opened, because each refusal puts up a modal box
        // that waits for its button.
        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Ok);
        frame.openFiles(circuitFiles(parser, QDir(dir.path())));

        // Retried while events run, since the boxes are answered from timers and the last file may
        // open only after the second box has closed.
        QTRY_COMPARE(user.seen.size(), 2);
        QTRY_COMPARE(frame.client()->circuitWindows().size(), 2);
        const QList<TVexaChild*> windows = frame.client()->circuitWindows();
        QCOMPARE(windows[0]->FileName(), dir.filePath("a.cir"));
        QCOMPARE(circuitText(*windows[0]), std::string(kChain));
        QCOMPARE(windows[1]->FileName(), dir.filePath("c.cir"));
        // The window opened last is the active one.
        QCOMPARE(frame.client()->activeChild(), windows[1]);
        for (const ModalAnswerer::Seen& box : user.seen) {
            QCOMPARE(box.caption, QStringLiteral("Error!"));
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
        // The boxes come in the order of the names on the command line, bad.cir before
        // missing.cir.
        QVERIFY2(user.seen[0].text.contains("bad.cir"), qPrintable(user.seen[0].text));
        QVERIFY2(user.seen[1].text.contains("missing.cir"), qPrintable(user.seen[1].text));
    }
};

QTEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
