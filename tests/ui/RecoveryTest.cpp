// Recovery copies: written after a change while a window has unsaved changes, never during
// a gesture, gone once the window is saved, undone or closed without saving; those of a
// program that no longer runs are offered at the next start, and a running one's are not.
#define QTEST_QPA_MOUSE_HANDLING

#include "model/ElementKinds.h"
#include "tests/support/UiTestSupport.h"
#include "ui/RecoveryCopy.h"
#include "ui/RecoveryStore.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kShortInterval = 50;

// Every recovery copy in the state folder, of any instance.
QStringList copiesOnDisk() {
    QStringList copies;
    QDirIterator it(RecoveryStore::stateFolder(), {QStringLiteral("*.cir")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        copies.append(it.next());
    return copies;
}

QString contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The folder a program killed while it had unsaved circuits leaves behind.
void leaveOrphan(const QString& instance, const QString& originalPath, const QByteArray& text) {
    const QString folder = RecoveryStore::stateFolder() + QStringLiteral("/instance-") + instance;
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + QStringLiteral("/lock"), {});
    writeFile(folder + QStringLiteral("/1.path"), originalPath.toUtf8());
    writeFile(folder + QStringLiteral("/1.cir"), text);
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RecoveryCopy::setInterval(kShortInterval); }
    void init() { QDir(RecoveryStore::stateFolder()).removeRecursively(); }

    void aCopyFollowsUnsavedChangesAndGoesWithThem() {
        auto chooser = std::make_shared<ScriptedFileChooser>();
        QTemporaryDir folder;
        TVexaClient client;
        client.setFileChooser(chooser);
        TVexaChild* window = client.InitChild();
        window->AddElement(pHIGH, TPoint(10, 10));
        QTRY_COMPARE(copiesOnDisk().size(), 1);
        QTRY_COMPARE(contentsOf(copiesOnDisk()[0]).toStdString(), circuitText(*window));
        QCOMPARE(QFileInfo(copiesOnDisk()[0]).permissions() & QFileDevice::ReadOther,
                 QFileDevice::Permissions());
        QCOMPARE(QFileInfo(RecoveryStore::stateFolder()).permissions() &
                     (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());

        // Saved: gone. Changed again: back, with the file's path beside it.
        chooser->saveAnswers = {folder.filePath(QStringLiteral("a.cir"))};
        QVERIFY(window->SaveFile());
        QTRY_VERIFY(copiesOnDisk().isEmpty());
        window->AddElement(pLOW, TPoint(50, 10));
        QTRY_COMPARE(copiesOnDisk().size(), 1);
        QString pathFile = copiesOnDisk()[0];
        pathFile.replace(QStringLiteral(".cir"), QStringLiteral(".path"));
        QCOMPARE(contentsOf(pathFile), folder.filePath(QStringLiteral("a.cir")));

        // Undone back to the saved state: nothing to recover.
        window->undo();
        QTRY_VERIFY(copiesOnDisk().isEmpty());

        // Closed without saving: gone.
        window->AddElement(pLOW, TPoint(50, 10));
        QTRY_COMPARE(copiesOnDisk().size(), 1);
        ModalAnswerer discard = ModalAnswerer::pressing(QMessageBox::Discard);
        client.closeAllSubWindows();
        QTRY_VERIFY(client.circuitWindows().isEmpty());
        QTRY_VERIFY(copiesOnDisk().isEmpty());
    }

    // A drag in progress changes the circuit as it goes: no copy of it half done.
    void noCopyIsWrittenDuringAGesture() {
        TVexaClient client;
        client.resize(600, 500);
        client.show();
        QVERIFY(QTest::qWaitForWindowExposed(&client));
        TVexaChild* window = client.InitChild();
        Primitive* gate = window->AddElement(pAND, TPoint(20, 20));
        QTRY_COMPARE(copiesOnDisk().size(), 1);
        QTRY_COMPARE(contentsOf(copiesOnDisk()[0]).toStdString(), circuitText(*window));
        const QString before = contentsOf(copiesOnDisk()[0]);
        QWidget* view = window->viewport();
        QTest::mousePress(view, Qt::LeftButton, {}, window->view().toViewport(gate->getPosition()));
        QTest::mouseMove(view, window->view().toViewport(TPoint(120, 90)));
        QVERIFY(window->inGesture());
        QTest::qWait(kShortInterval * 6);
        QCOMPARE(contentsOf(copiesOnDisk()[0]), before);
        QTest::mouseRelease(view, Qt::LeftButton, {}, window->view().toViewport(TPoint(120, 90)));
        QTRY_COMPARE(contentsOf(copiesOnDisk()[0]).toStdString(), circuitText(*window));
        QCOMPARE(gate->getPosition(), TPoint(120, 90));
    }

    // Recover opens each copy as a window with unsaved changes under its own file's name;
    // the copy is then this program's, and the dead program's folder is gone.
    void recoverOpensTheCopiesAsModifiedWindowsOfTheirFiles() {
        const QString original = QStringLiteral("/somewhere/lab/adder.cir");
        leaveOrphan(QStringLiteral("dead"), original, kChain);
        leaveOrphan(QStringLiteral("untitled"), {}, "3 0 0\n0 0\n");
        TVexaClient client;
        ModalAnswerer user([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("Recover"))
                    button->click();
        });
        client.offerRecovery();

        QCOMPARE(user.seen.size(), 1);
        QCOMPARE(user.seen[0].caption, QStringLiteral("Torvane"));
        QCOMPARE(user.seen[0].text,
                 QStringLiteral("Torvane was not closed normally. Recover 2 circuits?"));
        QVERIFY(user.seen[0].informativeText.contains(QStringLiteral("adder.cir (")));
        QVERIFY(user.seen[0].informativeText.contains(QStringLiteral("Untitled (")));
        const QList<TVexaChild*> windows = client.circuitWindows();
        QCOMPARE(windows.size(), 2);
        TVexaChild* adder = windows[0]->FileName() == original ? windows[0] : windows[1];
        TVexaChild* untitled = adder == windows[0] ? windows[1] : windows[0];
        QCOMPARE(circuitText(*adder), std::string(kChain));
        QVERIFY(adder->isModified());
        QCOMPARE(adder->windowTitle(), QStringLiteral("adder.cir[*]"));
        QVERIFY(adder->isWindowModified());
        QVERIFY(untitled->FileName().isEmpty());
        QVERIFY(untitled->isModified());
        QVERIFY(
            !QFileInfo::exists(RecoveryStore::stateFolder() + QStringLiteral("/instance-dead")));
        // Still kept, now as this program's copies.
        QCOMPARE(copiesOnDisk().size(), 2);
    }

    void discardRemovesTheCopies() {
        leaveOrphan(QStringLiteral("dead"), QStringLiteral("/x/a.cir"), kChain);
        TVexaClient client;
        ModalAnswerer discard = ModalAnswerer::pressing(QMessageBox::Discard);
        client.offerRecovery();
        QCOMPARE(discard.seen.size(), 1);
        QVERIFY(client.circuitWindows().isEmpty());
        QVERIFY(copiesOnDisk().isEmpty());
        QVERIFY(
            !QFileInfo::exists(RecoveryStore::stateFolder() + QStringLiteral("/instance-dead")));
    }

    // Another program that runs holds its folder; its copies are its own.
    void aRunningProgramsCopiesAreNotOffered() {
        TVexaClient running;
        running.InitChild()->AddElement(pHIGH, TPoint(0, 0));
        QTRY_COMPARE(copiesOnDisk().size(), 1);
        TVexaClient starting;
        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Discard);
        starting.offerRecovery();
        QVERIFY(user.seen.isEmpty());
        QCOMPARE(copiesOnDisk().size(), 1);
    }

    // When the system ends the program: every window's copy is written at once, the
    // gesture under way ended first, and the copies outlast the program.
    void keptCopiesAreWrittenAtOnceAndOutlastTheProgram() {
        RecoveryCopy::setInterval(60'000);
        {
            TVexaClient client;
            TVexaChild* window = client.InitChild();
            window->AddElement(pHIGH, TPoint(0, 0));
            QVERIFY(copiesOnDisk().isEmpty());
            client.keepRecoveryCopies();
            QCOMPARE(copiesOnDisk().size(), 1);
            QCOMPARE(contentsOf(copiesOnDisk()[0]).toStdString(), circuitText(*window));
        }
        RecoveryCopy::setInterval(kShortInterval);
        QCOMPARE(copiesOnDisk().size(), 1);
    }
};

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
