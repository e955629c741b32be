// File/Export Picture and File/Print: the whole circuit, whatever the view shows.

#include "ui/PictureExport.h"
#include "model/ElementKinds.h"
#include "resources/CommandIds.h"
#include "tests/support/UiTestSupport.h"
#include "ui/MainFrame.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QSet>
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
        // The elements are shapes, no embedded pictures.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(!text.contains("<image"));
        QVERIFY(text.contains("<path"));
        QVERIFY(text.contains("<title>Untitled</title>"));
    }

    // A picture at 200% with a margin of 10 on a clear background: twice the framed size,
    // clear in the margin, antialiased (shades other than the icons' and wires' colours),
    // and in black and white only grey shades.
    void pngAtAScaleHasItsMarginBackgroundAndColours() {
        ExportingWindow w;
        buildLitLight(w.window);
        QTemporaryDir folder;
        const QString path = folder.filePath("big.png");
        picture_export::Options options{.scale = 2.0, .margin = 10, .transparent = true};
        QVERIFY(picture_export::exportTo(w.window.circuit(), path, QStringLiteral("lit.cir"),
                                         w.window.font(), options)
                    .error.isEmpty());
        QImage picture(path);
        QCOMPARE(picture.size(), QSize(172 + 20, 82 + 20) * 2);
        QCOMPARE(qAlpha(picture.pixel(5, 5)), 0);
        QCOMPARE(picture.pixelColor((QPoint(140, 50) + QPoint(10, 10) + kInsideTheBulb) * 2),
                 kYellow);
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                colours.insert(picture.pixel(x, y));
        QVERIFY(colours.size() > 16);

        options.blackAndWhite = true;
        options.transparent = false;
        QVERIFY(picture_export::exportTo(w.window.circuit(), path, QStringLiteral("lit.cir"),
                                         w.window.font(), options)
                    .error.isEmpty());
        picture.load(path);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                QVERIFY2(c.red() == c.green() && c.green() == c.blue(), qPrintable(c.name()));
            }
    }

    void dialogOpensBesideTheCircuitWithItsName() {
        QTemporaryDir folder;
        ExportingWindow w;
        buildLitLight(w.window);
        w.window.setCurrentFile(folder.filePath("adder.cir"));
        QVERIFY(!w.exportTo(QString()));
        QCOMPARE(w.chooser->pictureSuggestions, QStringList({folder.filePath("adder.png")}));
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

    // Fitted, a wide circuit takes one page; at 100% it runs over as many as it needs; at
    // 400% a circuit as wide as the coordinates reach is drawn smaller to stay within the
    // page limit.
    void printingAtAScaleSpreadsOverPages_data() {
        QTest::addColumn<bool>("fit");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("fewest");
        QTest::addColumn<int>("most");
        QTest::newRow("fitted") << true << 1.0 << 3000 << 1 << 1;
        QTest::newRow("100%") << false << 1.0 << 3000 << 4 << 6;
        QTest::newRow("400% of the widest")
            << false << 4.0 << 32000 << 2 << picture_export::kMaxPrintPages;
    }
    void printingAtAScaleSpreadsOverPages() {
        QFETCH(bool, fit);
        QFETCH(double, scale);
        QFETCH(int, right);
        QFETCH(int, fewest);
        QFETCH(int, most);
        QTemporaryDir folder;
        ExportingWindow w;
        w.window.AddElement(pSWITCH, TPoint(right < 32000 ? 0 : -32000, 0));
        w.window.AddElement(pLIGHT, TPoint(right, 300));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("pages.pdf"));
        const picture_export::Options options{.fitToPage = fit, .scale = scale};
        const int pages =
            picture_export::print(w.window.circuit(), printer, w.window.font(), options);
        QVERIFY2(pages >= fewest && pages <= most, qPrintable(QString::number(pages)));
        QFile pdf(folder.filePath("pages.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray text = pdf.readAll();
        QCOMPARE(text.count("/Type /Page\n") + text.count("/Type /Page\r") +
                     text.count("/Type /Page/") + text.count("/Type /Page "),
                 pages);
    }

    // The preview shows the pages in colour (red and green wires), and in black and white
    // once that is chosen on its tool bar.
    void previewShowsColourOrBlackAndWhite() {
        ExportingWindow w;
        buildLitLight(w.window);
        Primitive* low = w.window.AddElement(pLOW, TPoint(-40, 200));
        Primitive* lamp = w.window.AddElement(pLIGHT, TPoint(100, 200));
        w.window.linkElements(low, lamp, Input::One);
        const auto coloured = [](const QImage& image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (std::abs(c.red() - c.green()) > 120 && c.blue() < 100)
                        return true;
                }
            return false;
        };
        QList<bool> colourShown;
        int pages = 0;
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* preview = modal->findChild<QPrintPreviewWidget*>();
            auto* blackAndWhite = modal->findChild<QCheckBox*>();
            if (!preview || !blackAndWhite) {
                modal->close();
                return;
            }
            pages = preview->pageCount();
            preview->fitInView();
            QApplication::processEvents();
            colourShown << coloured(preview->grab().toImage());
            blackAndWhite->setChecked(true);
            QApplication::processEvents();
            colourShown << coloured(preview->grab().toImage());
            modal->close();
        });
        w.window.printPreview();
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(pages, 1);
        QCOMPARE(colourShown, (QList<bool>{true, false}));
    }

    // Export asks how to draw the picture after its name, and a cancel there writes
    // nothing.
    void cancelledOptionsWriteNothing() {
        QTemporaryDir folder;
        ExportingWindow w;
        buildLitLight(w.window);
        w.chooser->pictureOptionsAnswer.reset();
        QVERIFY(!w.exportTo(folder.filePath("none.png")));
        QVERIFY(QDir(folder.path()).isEmpty());
    }
};

QTEST_MAIN(PictureExportTest)
#include "PictureExportTest.moc"
