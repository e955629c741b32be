// File/Export Picture and File/Print: the whole circuit, whatever the view shows.

#include "ui/PictureExport.h"
#include "model/ElementKinds.h"
#include "resources/CommandIds.h"
#include "tests/support/UiTestSupport.h"
#include "ui/MainFrame.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QColor kYellow(255, 255, 0);
// A pixel inside the bulb of the lit LIGHT's picture.
const QPoint kInsideTheBulb(14, 12);

// A window whose picture dialog answers with the given paths.
struct ExportingWindow {
    ExportingWindow() : chooser(std::make_shared<ScriptedFileChooser>()), window(chooser) {
        window.resize(300, 200);
        window.show();
    }
    bool exportTo(const QString& path) {
        chooser->pictureAnswers << path;
        return window.exportPicture();
    }
    std::shared_ptr<ScriptedFileChooser> chooser;
    TVexaChild window;
};

// A switch turned on, left of the origin, lighting a light below and right of it.
void buildLitLight(TVexaChild& window) {
    Primitive* toggle = window.AddElement(pSWITCH, TPoint(-40, 10));
    Primitive* light = window.AddElement(pLIGHT, TPoint(100, 60));
    window.linkElements(toggle, light, Input::One);
    window.hitSwitch(toggle);
}

} // namespace

class PictureExportTest : public QObject {
    Q_OBJECT

private slots:
    // Scrolled so that no element is in view, the picture still holds all of them at
    // 100%, exactly the circuit's bounds, the light lit.
    void pngHoldsTheWholeCircuitAtItsSize() {
        QTemporaryDir folder;
        ExportingWindow w;
        buildLitLight(w.window);
        w.window.view().setZoom(2.5);
        w.window.view().scrollTo(QPoint(1200, 900));
        const QString path = folder.filePath("circuit.png");
        QVERIFY(w.exportTo(path));

        const QImage picture(path);
        QCOMPARE(picture.size(), QSize(100 + 32 + 40, 60 + 32 - 10));
        const QPoint light = QPoint(100, 60) - QPoint(-40, 10);
        QCOMPARE(picture.pixelColor(light + kInsideTheBulb), kYellow);
        // The middle of the wire from the switch's output pin (-8, 26) to the light's input
        // pin (100, 76) is green, and a corner is white.
        QCOMPARE(picture.pixelColor(QPoint(46, 51) - QPoint(-40, 10)), QColor(0, 255, 0));
        QCOMPARE(picture.pixelColor(picture.width() - 1, 0), QColor(Qt::white));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({"circuit.png"}));
    }

    void svgParsesAndHasTheCircuitsSize() {
        QTemporaryDir folder;
        ExportingWindow w;
        buildLitLight(w.window);
        const QString path = folder.filePath("circuit.svg");
        QVERIFY(w.exportTo(path));
        QVERIFY(QFileInfo(path).size() > 0);
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 172, 82));
        QImage drawn(QSize(172, 82), QImage::Format_RGB32);
        drawn.fill(Qt::black);
        QPainter painter(&drawn);
        svg.render(&painter);
        painter.end();
        QCOMPARE(drawn.pixelColor(QPoint(140, 50) + kInsideTheBulb), kYellow);
    }

    void unwritablePlacesAreReportedAndLeaveNoFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("folder that does not exist") << "missing/circuit.png";
        QTest::newRow("a folder's name") << "taken.svg";
    }

    void unwritablePlacesAreReportedAndLeaveNoFile() {
        QFETCH(QString, name);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("taken.svg"));
        ExportingWindow w;
        buildLitLight(w.window);
        auto answerer = ModalAnswerer::pressing(QMessageBox::Ok);
        QVERIFY(!w.exportTo(folder.filePath(name)));
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].caption, QStringLiteral("Error!"));
        QVERIFY(answerer.seen[0].text.contains(folder.filePath(name)));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"taken.svg"}));
    }

    void emptyCircuitIsReported() {
        QTemporaryDir folder;
        ExportingWindow w;
        auto answerer = ModalAnswerer::pressing(QMessageBox::Ok);
        QVERIFY(!w.exportTo(folder.filePath("empty.png")));
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].caption, QStringLiteral("Error!"));
        QVERIFY(!QFileInfo::exists(folder.filePath("empty.png")));
    }

    void cancelledDialogWritesNothing() {
        ExportingWindow w;
        buildLitLight(w.window);
        QVERIFY(!w.exportTo(QString()));
    }

    // A circuit wider than a PNG picture may be is drawn smaller, and the user is told.
    void widePngIsDrawnSmallerAndSaysSo() {
        QTemporaryDir folder;
        ExportingWindow w;
        w.window.AddElement(pLIGHT, TPoint(0, 0));
        w.window.AddElement(pLIGHT, TPoint(9000, 0));
        auto answerer = ModalAnswerer::pressing(QMessageBox::Ok);
        QVERIFY(w.exportTo(folder.filePath("wide.png")));
        const QImage picture(folder.filePath("wide.png"));
        QCOMPARE(picture.width(), picture_export::kMaxPngSide);
        QCOMPARE(picture.height(), 30); // 32 * 8192 / 9032, rounded up
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY(answerer.seen[0].text.contains("SVG"));
        QVERIFY(answerer.seen[0].text.contains("90%"));

        // SVG has no such limit.
        QVERIFY(w.exportTo(folder.filePath("wide.svg")));
        QCOMPARE(QSvgRenderer(folder.filePath("wide.svg")).viewBoxF(), QRectF(0, 0, 9032, 32));
        QCOMPARE(answerer.seen.size(), 1);
    }

    // File/Export Picture from the menu writes the active window's circuit, not another's.
    void menuCommandExportsTheActiveWindow() {
        QTemporaryDir folder;
        auto chooser = std::make_shared<ScriptedFileChooser>();
        MainFrame frame;
        frame.client()->setFileChooser(chooser);
        frame.show();
        TVexaChild* other = frame.client()->InitChild();
        other->AddElement(pLIGHT, TPoint(0, 0));
        TVexaChild* active = frame.client()->InitChild();
        buildLitLight(*active);
        QCOMPARE(frame.client()->activeChild(), active);
        chooser->pictureAnswers << folder.filePath("active.png");
        frame.action(CM_EXPORTPICTURE)->trigger();
        QCOMPARE(QImage(folder.filePath("active.png")).size(), QSize(172, 82));
    }

    void printingWritesThePages() {
        QTemporaryDir folder;
        ExportingWindow w;
        buildLitLight(w.window);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("circuit.pdf"));
        picture_export::print(w.window.circuit(), printer, w.window.font());
        QFile pdf(folder.filePath("circuit.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
    }
};

QTEST_MAIN(PictureExportTest)
#include "PictureExportTest.moc"
