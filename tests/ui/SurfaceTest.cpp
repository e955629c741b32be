// The QPainter drawing surface, and circuits as the application draws them on screen.

#include "model/ElementKinds.h"
#include "tests/support/Pictures.h"
#include "ui/ClientSurface.h"
#include "ui/LabelStyle.h"
#include "ui/MainFrame.h"
#include "ui/QtPainterDC.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QScrollBar>
#include <QtTest>

namespace {

// A wire ends with a round cap that reaches one pixel into the icon whose output it
// leaves, so pictures of fed elements are compared without their last column.
const QRect kLeftOfOutputPin(0, 0, kIconSize - 1, kIconSize);

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// Draws on the image through a fresh surface, as every paint and redisplay does.
template <class Drawing> void drawOn(QImage& image, Drawing draw) {
    QPainter painter(&image);
    const LabelStyle labels(QFont(), Qt::white);
    QtPainterDC dc(painter, labels);
    draw(dc);
}

} // namespace

class SurfaceTest : public QObject {
    Q_OBJECT

private slots:
    // Every picture the kind table names, at rest and active.
    void everyIconIsA32PixelPicture() {
        for (const ElementKind& kind : elementKinds()) {
            for (IconId id : {kind.icon, kind.activeIcon}) {
                const QPixmap& icon = iconPixmap(id);
                QCOMPARE(icon.size(), QSize(kIconSize, kIconSize));
                QVERIFY(&icon == &iconPixmap(id)); // loaded once, shared
            }
        }
        QVERIFY(iconPixmap(IconId{}).isNull());
        for (ResourceId glyph : {IDB_RUNSTOP, IDB_STEP, IDB_RESET, IDB_NEW})
            QCOMPARE(glyphPixmap(glyph).size(), QSize(32, 32));
    }

    void iconIsDrawnWithItsTopLeftCornerAtThePoint() {
        QImage image = whiteImage(100, 100);
        drawOn(image, [](TDC& dc) {
            QVERIFY(dc.IsValid());
            dc.DrawIcon(40, 20, TIcon(IDI_NOT));
        });
        QVERIFY(iconAt(image, QPoint(40, 20), IDI_NOT));
        QCOMPARE(pixel(image, 39, 36), QColor(Qt::white));
        QCOMPARE(pixel(image, 72, 36), QColor(Qt::white));
    }

    void surfaceWithoutAnActivePainterIsInvalid() {
        QPainter idle;
        const LabelStyle labels(QFont(), Qt::white);
        QtPainterDC dc(idle, labels);
        QVERIFY(!dc.IsValid());
    }

    void lineUsesTheSelectedPenAndRestorePenPutsTheOldOneBack() {
        QImage image = whiteImage(100, 100);
        drawOn(image, [](TDC& dc) {
            dc.SelectObject(TPen{TColor(0, 255, 0), 2, PenStyle::Solid});
            dc.MoveTo(TPoint(10, 10));
            dc.LineTo(TPoint(90, 10));
            dc.RestorePen();
            dc.MoveTo(TPoint(10, 50));
            dc.LineTo(TPoint(90, 50));
        });
        QCOMPARE(pixel(image, 50, 10), kGreen);
        QCOMPARE(pixel(image, 50, 9), kGreen); // two pixels wide
        QCOMPARE(pixel(image, 50, 12), QColor(Qt::white));
        // The surface's own pen is black and one pixel wide.
        QCOMPARE(pixel(image, 50, 50), QColor(Qt::black));
        QCOMPARE(pixel(image, 50, 49), QColor(Qt::white));
        QCOMPARE(pixel(image, 50, 51), QColor(Qt::white));
    }

    void notXorDrawingTwiceRestoresThePicture() {
        QImage image = whiteImage(100, 100);
        drawOn(image, [](TDC& dc) { dc.DrawIcon(0, 0, TIcon(IDI_AND)); });
        const QImage before = image;
        auto redLineInNotXor = [](TDC& dc) {
            dc.SetROP2(RasterOp::NotXorPen);
            dc.SelectObject(TPen{TColor(255, 0, 0), 2, PenStyle::Solid});
            dc.MoveTo(TPoint(0, 16));
            dc.LineTo(TPoint(99, 16));
        };
        drawOn(image, redLineInNotXor);
        // NOT(red XOR white) is red; over the icon's black lead it is cyan.
        QCOMPARE(pixel(image, 60, 16), kRed);
        QCOMPARE(pixel(image, 30, 16), QColor(0, 255, 255));
        drawOn(image, redLineInNotXor);
        QCOMPARE(image, before);
    }

    // A NOT at (100, 40) fed by a SWITCH at (20, 40): both icons where they belong and a
    // wire from (100, 56) to (52, 56), red while the switch is off, green once it is on.
    void circuitWindowShowsIconsAndWireColours() {
        MainFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        TVexaChild* window = frame.client()->InitChild();
        Primitive* source = window->AddElement(pSWITCH, TPoint(20, 40));
        Primitive* gate = window->AddElement(pNOT, TPoint(100, 40));
        window->linkElements(source, gate, Input::One);

        QImage shown = window->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(iconAt(shown, QPoint(20, 40), IDI_SWITCHOFF, kLeftOfOutputPin));
        QCOMPARE(pixel(shown, 76, 56), kRed);
        QCOMPARE(pixel(shown, 76, 40), QColor(Qt::white));

        window->hitSwitch(source);
        shown = window->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(iconAt(shown, QPoint(20, 40), IDI_SWITCHON, kLeftOfOutputPin));
        QCOMPARE(pixel(shown, 76, 56), kGreen);
    }

    // Scrolled, the picture moves with the view and a viewport point still finds the
    // element drawn under it.
    void scrollingKeepsDrawingAndHitTestingTogether() {
        MainFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        TVexaChild* window = frame.client()->InitChild();
        Primitive* gate = window->AddElement(pAND, TPoint(200, 150));
        QCOMPARE(window->horizontalScrollBar()->maximum(), CircuitView::kScrollRange);
        QCOMPARE(window->verticalScrollBar()->maximum(), CircuitView::kScrollRange);

        window->horizontalScrollBar()->setValue(120);
        window->verticalScrollBar()->setValue(100);
        const QImage shown =
            window->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(iconAt(shown, QPoint(80, 50), IDI_AND));
        QCOMPARE(window->view().toCircuit(QPoint(85, 55)), TPoint(205, 155));
        QCOMPARE(window->circuit().find(window->view().toCircuit(QPoint(85, 55))), gate);

        // Drawing outside painting goes through the same offset.
        {
            ClientSurface surface(window->view());
            surface.dc().SelectObject(TPen{TColor(0, 255, 0), 2, PenStyle::Solid});
            surface.dc().MoveTo(TPoint(130, 110));
            surface.dc().LineTo(TPoint(140, 110));
        }
        QCOMPARE(window->view().picture().pixelColor(15, 10), kGreen);
    }
};

QTEST_MAIN(SurfaceTest)
#include "SurfaceTest.moc"
