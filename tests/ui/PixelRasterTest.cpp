// Drawing straight into a picture's pixels: thin lines and scaled icons.

#include "ui/PixelRaster.h"
#include "ui/ViewTransform.h"

#include <QPainter>
#include <QtTest>

namespace {

// Both colours have full alpha because pixel() reports 0xff alpha for an RGB32 image. The tests
// compare pixels exactly, so a colour with any other alpha would never match.
constexpr QRgb kBlank = 0xffffffff;
constexpr QRgb kInk = 0xff00ff00;

QImage blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage starts with undefined contents, so pixels that nothing draws on are only
    // comparable after this fill.
    image.fill(kBlank);
    return image;
}

// The line drawn with the view's transform over the whole picture.
QImage lineWhole(QSize size, const QTransform& transform, QLineF line) {
    QImage image = blank(size);
    QPainter painter(&image);
    painter.setTransform(transform);
    pixel_raster::drawThinLine(painter, line.p1(), line.p2(), kInk);
    return image;
}

// The same, each band of `rows` rows drawn on an image of its own over the same pixels.
QImage lineInBands(QSize size, const QTransform& transform, QLineF line, int rows) {
    QImage image = blank(size);
    for (int top = 0; top < size.height(); top += rows) {
        // The last band takes what is left: with 7 rows a band, 150 rows end in a band of 3
        // starting at row 147.
        const int height = std::min(rows, size.height() - top);
        // The band borrows the picture's memory instead of copying it, so drawing on it lands in
        // `image`, which has to outlive it. It passes on the picture's own bytes per line, so each
        // band row starts where the picture's row does.
        QImage band(image.bits() + top * image.bytesPerLine(), size.width(), height,
                    image.bytesPerLine(), image.format());
        QPainter painter(&band);
        // Qt applies the left factor first, so the shift comes after the view's transform and
        // counts in picture pixels. With top at 32, what belongs on row 40 of the picture is drawn
        // on row 8 of the band.
        painter.setTransform(transform * QTransform::fromTranslate(0, -top));
        pixel_raster::drawThinLine(painter, line.p1(), line.p2(), kInk);
    }
    return image;
}

} // namespace

class PixelRasterTest : public QObject {
    Q_OBJECT

private slots:
    void lines_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QLineF>("line");
        QTest::newRow("shallow at 25%") << 0.25 << QPoint(-7, 3) << QLineF(12, 40, 1190, 377);
        QTest::newRow("steep at 33%") << 1.0 / 3 << QPoint(5, -11) << QLineF(300, 1000, 377, 2);
        QTest::newRow("diagonal at 75%") << 0.75 << QPoint(0, 0) << QLineF(3, 3, 250, 250);
        QTest::newRow("far beyond the picture at 16%")
            << 0.16 << QPoint(40, 40) << QLineF(-30000, -5000, 31000, 6000);
        QTest::newRow("horizontal at 50%") << 0.5 << QPoint(1, 1) << QLineF(10, 101, 500, 101);
        QTest::newRow("vertical at 50%") << 0.5 << QPoint(1, 1) << QLineF(77, 500, 77, 9);
    }

    // A line is one pixel in every column (or row, steep) it crosses, with no gap, and the
    // picture cut into bands of any height gives the same pixels.
    void lines() {
        QFETCH(double, zoom);
        QFETCH(QPoint, offset);
        QFETCH(QLineF, line);
        const QSize size(200, 150);
        const QTransform transform = ViewTransform(zoom, offset).painterTransform();
        const QImage whole = lineWhole(size, transform, line);
        // Bands of one row give the line the least room, and none of 7, 32 and 64 divides 150, so
        // a short last band is covered too.
        for (int rows : {1, 7, 32, 64})
            QCOMPARE(lineInBands(size, transform, line, rows), whole);

        const QLineF shown = transform.map(line);
        // The longer direction of the mapped line decides how the picture is walked. The line from
        // (300, 1000) to (377, 2) spans 77 across and 998 down, so it is steep and is checked row
        // by row. Equal spans, as in the diagonal, go column by column.
        const bool steep = std::abs(shown.dy()) > std::abs(shown.dx());
        const int along = steep ? size.height() : size.width();
        const int across = steep ? size.width() : size.height();
        int inked = 0;
        int previous = -1;
        for (int i = 0; i < along; ++i) {
            int count = 0;
            int at = -1;
            for (int j = 0; j < across; ++j) {
                if ((steep ? whole.pixel(j, i) : whole.pixel(i, j)) == kInk) {
                    ++count;
                    at = j;
                }
            }
            // Zero is allowed, since the line need not reach every column or row of the picture.
            QVERIFY2(count <= 1, qPrintable(QStringLiteral("%1 pixels at %2").arg(count).arg(i)));
            if (count == 1 && previous >= 0)
                QVERIFY2(std::abs(at - previous) <= 1, qPrintable(QString::number(i)));
            if (count == 1)
                previous = at;
            inked += count;
        }
        // A picture left blank would pass every check in the loop, so some ink is required.
        QVERIFY(inked > 0);
    }

    void icons_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("100%") << 1.0 << QPoint(3, 4) << QPoint(20, 30);
        QTest::newRow("75%") << 0.75 << QPoint(-9, 5) << QPoint(61, 37);
        QTest::newRow("33%") << 1.0 / 3 << QPoint(2, 2) << QPoint(101, 211);
        QTest::newRow("25%") << 0.25 << QPoint(0, -3) << QPoint(-13, 7);
        QTest::newRow("10%") << 0.1 << QPoint(-50, -50) << QPoint(500, 300);
    }

    // An icon covers exactly the pixels that hit testing maps into its box, each showing
    // the icon pixel found there; its clear pixels leave the picture as it was.
    void icons() {
        QFETCH(double, zoom);
        QFETCH(QPoint, offset);
        QFETCH(QPoint, at);
        QImage icon(32, 32, QImage::Format_ARGB32_Premultiplied);
        // Channel values reach at most 31 * 8 = 248, so each opaque pixel has a colour of its own
        // and a wrongly picked one shows. Pixel (1, 4) is clear as its sum is 5, while (2, 4) is
        // opaque with red 16 and green 32.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                icon.setPixel(x, y, (x + y) % 5 == 0 ? 0 : qRgb(x * 8, y * 8, 99));
        const ViewTransform view(zoom, offset);
        QImage image = blank(QSize(120, 90));
        {
            QPainter painter(&image);
            painter.setTransform(view.painterTransform());
            // Makes sure that a painter which only scales and shifts qualifies for direct drawing,
            // the case this test is about.
            QVERIFY(pixel_raster::drawsDirectly(painter));
            pixel_raster::drawIcon(painter, at, icon);
        }
        int covered = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The expected pixel comes from the inverse mapping and not from the drawing code.
                // With the icon at (20, 30), a pixel mapped to (25, 34) must show icon pixel (5,
                // 4).
                const TPoint found = view.toCircuit(QPoint(x, y));
                const QPoint inIcon(found.x - at.x(), found.y - at.y());
                const bool inside = QRect(0, 0, 32, 32).contains(inIcon);
                const QRgb expected =
                    inside && qAlpha(icon.pixel(inIcon)) != 0 ? icon.pixel(inIcon) : kBlank;
                QCOMPARE(image.pixel(x, y), expected);
                covered += inside;
            }
        }
        // An icon that missed the picture would leave only blank pixels to compare, and those
        // would all match.
        QVERIFY(covered > 0);
    }

    // A painter that clips, or mixes what it draws with the picture, draws through Qt.
    void onlyPlainPaintersDrawDirectly() {
        QImage image = blank(QSize(10, 10));
        QPainter painter(&image);
        QVERIFY(pixel_raster::drawsDirectly(painter));
        painter.setClipRect(0, 0, 5, 5);
        QVERIFY(!pixel_raster::drawsDirectly(painter));
        // Each setting is put back before the next is tried, so that every refusal has a single
        // cause.
        painter.setClipping(false);
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        QVERIFY(!pixel_raster::drawsDirectly(painter));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Turning the view is refused as well, even with clipping off and the usual composition
        // mode back.
        painter.rotate(10);
        QVERIFY(!pixel_raster::drawsDirectly(painter));
    }
};

QTEST_MAIN(PixelRasterTest)
#include "PixelRasterTest.moc"
