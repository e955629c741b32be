// Circuit files dragged from a file manager onto the main window: taken wherever they are
// dropped, the empty area and a circuit window alike, and only when they are circuits.

#include "model/ElementKinds.h"
#include "tests/support/UiTestSupport.h"
#include "ui/MainFrame.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Each text is parsed as a complete URL, so local names must go through url() first to get their
// file scheme.
QList<QUrl> urls(const QStringList& texts) {
    QList<QUrl> list;
    for (const QString& text : texts)
        list.append(QUrl(text));
    return list;
}

// A drag enters the widget as the window system delivers it: Qt hands it up to the first
// widget that takes drops. Whether it was taken.
bool dragEnters(QWidget* target, QMimeData& data) {
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns only after the event has been handled, so the accepted flag can be read
    // straight away.
    QApplication::sendEvent(target, &enter);
    return enter.isAccepted();
}

// The drop goes to whichever widget took the drag.
bool drops(QWidget* target, QMimeData& data) {
    // Call this only after dragEnters has returned true, because Qt delivers the drop to the
    // widget it remembers from the accepted enter.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

class FileDropTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Declared after dir, so the frame is destroyed before the folder its windows loaded from.
    std::unique_ptr<MainFrame> frame;

    QString path(const QString& name) const { return dir->filePath(name); }
    QString url(const QString& name) const { return QUrl::fromLocalFile(path(name)).toString(); }

    // File names come in the order of circuitWindows(), which the tests compare with the order of
    // the dropped files.
    QStringList openFiles() const {
        QStringList files;
        for (TVexaChild* window : frame->client()->circuitWindows())
            files << window->FileName();
        return files;
    }

private slots:
    // Qt Test runs this before every test function and every data row, so each starts with a new
    // folder and a frame without circuits.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // All three files hold the same valid circuit, so only the name can decide: the upper-case
        // suffix must be taken and .txt refused.
        writeFile(path("a.cir"), kChain);
        writeFile(path("b.CIR"), kChain);
        writeFile(path("notes.txt"), kChain);
        frame = std::make_unique<MainFrame>();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
    void cleanup() { frame.reset(); }

    void droppedCircuitsOpenEachInAWindow() {
        QMimeData data;
        // One circuit among the files is enough for the drag to be taken; notes.txt is then left
        // out without hindering the others.
        data.setUrls(urls({url("a.cir"), url("notes.txt"), url("b.CIR")}));
        QWidget* area = frame->client()->viewport();
        QVERIFY(dragEnters(area, data));
        QVERIFY(drops(area, data));
        // The comparison is retried for a while, so the files may also open after the drop event
        // has returned.
        QTRY_COMPARE(openFiles(), QStringList({path("a.cir"), path("b.CIR")}));
    }

    void dropOnACircuitWindowOpensToo() {
        // The window under the drop already holds one element, which makes any change to it
        // visible.
        frame->client()->InitChild()->AddElement(pAND);
        QWidget* circuit = frame->client()->activeChild()->viewport();
        QMimeData data;
        data.setUrls(urls({url("a.cir")}));
        QVERIFY(dragEnters(circuit, data));
        QVERIFY(drops(circuit, data));
        QTRY_COMPARE(openFiles().size(), 2);
        QCOMPARE(frame->client()->activeChild()->FileName(), path("a.cir"));
        // The drop opened a second window: the first still has its single AND element, rather than
        // the contents of a.cir.
        QCOMPARE(frame->client()->circuitWindows().at(0)->circuit().size(), 1u);
    }

    void refusedDropOpensNothing_data() {
        QTest::addColumn<QStringList>("dragged");
        QTest::newRow("a text file") << QStringList{"notes.txt"};
        // The name "." resolves to the test folder itself, a local URL that is not a circuit file.
        QTest::newRow("a folder") << QStringList{"."};
        QTest::newRow("a circuit on the web") << QStringList{"https://example.org/a.cir"};
        QTest::newRow("no files at all") << QStringList{};
    }
    void refusedDropOpensNothing() {
        QFETCH(QStringList, dragged);
        QMimeData data;
        QStringList addresses;
        // A name with a colon is already an address and is kept, as with the https row;
        // "notes.txt" becomes a file URL in the test folder.
        for (const QString& name : dragged)
            addresses << (name.contains(':') ? name : url(name));
        data.setUrls(urls(addresses));
        // The text names a real circuit, so a window that read the text instead of the URLs would
        // wrongly take the drag.
        data.setText(path("a.cir"));
        QVERIFY(!dragEnters(frame->client()->viewport(), data));
        // Nothing happening cannot be polled for, so the event loop gets 20 ms in which a delayed
        // opening would show up.
        QTest::qWait(20);
        QVERIFY(frame->client()->circuitWindows().isEmpty());
    }

    void droppedRefusedCircuitIsReportedAndTheOthersOpen() {
        // The suffix is right but the content is refused, so the drag is still taken and the
        // failure appears only on opening.
        writeFile(path("bad.cir"), "5 20 40\nswitch\n");
        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Ok);
        QMimeData data;
        // The bad file comes first, to show that its failure does not stop a.cir from opening.
        data.setUrls(urls({url("bad.cir"), url("a.cir")}));
        QVERIFY(dragEnters(frame->client()->viewport(), data));
        QVERIFY(drops(frame->client()->viewport(), data));
        QTRY_COMPARE(openFiles(), QStringList({path("a.cir")}));
        // Only bad.cir raises a message; a.cir opens without one.
        QCOMPARE(user.seen.size(), 1);
        QCOMPARE(user.seen[0].caption, QStringLiteral("Error!"));
    }
};

QTEST_MAIN(FileDropTest)
#include "FileDropTest.moc"
