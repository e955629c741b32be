// Zoomed wires written into a picture's pixels, against the round-capped pen they stand for.
#include "ui/WireRaster.h"

#include "draw/WirePens.h"
#include "tests/support/PictureDifferences.h"
#include "ui/QtPainterDC.h"

#include <QPainter>
#include <QtTest>

namespace {

// A picture of a zoomed window: opaque, in device pixels, on a background no icon uses.
QImage blankPicture(QSize size = QSize(300, 300)) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    return picture;
}

// A red wire two units wide at the scale on a blank picture, written only inside the clip.
QImage writtenWire(QSize size, double scale, const QLineF& line, bool antialiased,
                   std::optional<QRect> clip = std::nullopt) {
    QImage picture = blankPicture(size);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    wire_raster::drawWire(painter, line, 2, qRgb(255, 0, 0), antialiased, clip);
    painter.end();
    return picture;
}

} // namespace

class WireRasterTest : public QObject {
    Q_OBJECT

private slots:
    void aWireIsItsRoundCappedLine_data();
    void aWireIsItsRoundCappedLine();
    void aWireGivesTheSamePixelsInABandAsInTheWhole();
    void aClippedWireWritesTheWholesPixelsInsideItsClipOnly();
    void onlyAnUnclippedPictureIsWrittenInto();
};

void WireRasterTest::aWireIsItsRoundCappedLine_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<bool>("antialiased");
    for (bool antialiased : {false, true}) {
        const char* edges = antialiased ? "antialiased" : "sharp";
        QTest::addRow("level, 200%% %s", edges) << 2.0 << QLineF(10, 20, 150, 20) << antialiased;
        QTest::addRow("upright, 400%% %s", edges) << 4.0 << QLineF(30, 5, 30, 60) << antialiased;
        QTest::addRow("steep, 250%% %s", edges) << 2.5 << QLineF(11, 7, 60, 150) << antialiased;
        QTest::addRow("shallow backwards, 125%% %s", edges)
            << 1.25 << QLineF(301, 93, 3, 61) << antialiased;
        QTest::addRow("off the picture, 300%% %s", edges)
            << 3.0 << QLineF(-90, 40, 400, 100) << antialiased;
    }
}

// A wire written into the pixels covers what the round-capped pen covers: without
// antialiasing the pictures differ in a few pixels along the edges, with it the edge pixels
// by a few steps of shade.
void WireRasterTest::aWireIsItsRoundCappedLine() {
    QFETCH(double, scale);
    QFETCH(QLineF, line);
    QFETCH(bool, antialiased);
    const QSize size(520, 520);
    QImage written = blankPicture(size);
    QImage drawn = blankPicture(size);
    for (QImage* picture : {&written, &drawn}) {
        QPainter painter(picture);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.scale(scale, scale);
        if (picture == &written) {
            QVERIFY(wire_raster::drawsOn(painter));
            wire_raster::drawWire(painter, line, kGreenPen.width, qRgb(0, 255, 0), antialiased);
        } else {
            painter.setPen(toQPen(kGreenPen));
            painter.drawLine(line);
        }
    }
    const int covered = pixelsDiffering(drawn, blankPicture(size));
    QVERIFY(covered >= std::min(line.length() * 2 * scale * scale, 520.0 * 2 * scale) * 0.8);
    if (antialiased) {
        QCOMPARE_LE(largestDifference(written, drawn), 64);
        QCOMPARE_LE(totalDifference(written, drawn), covered * 8);
    } else {
        QCOMPARE_LE(pixelsDiffering(written, drawn), covered / 50 + 8);
    }
}

// The window's picture is drawn in bands on several threads, each moved by whole rows: a
// wire must give the same pixels in every band as in the whole.
void WireRasterTest::aWireGivesTheSamePixelsInABandAsInTheWhole() {
    const QLineF line(90, 151, 39, 19);
    const QSize size(500, 500);
    for (double scale : {1.25, 2.5, 3.0}) {
        for (bool antialiased : {false, true}) {
            const QImage whole = writtenWire(size, scale, line, antialiased);
            QImage banded = blankPicture(size);
            const std::vector<int> edges{0, 37, 141, 260, size.height()};
            for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
                QImage band(banded.bits() + edges[i] * banded.bytesPerLine(), banded.width(),
                            edges[i + 1] - edges[i], banded.bytesPerLine(), banded.format());
                QPainter painter(&band);
                painter.setTransform(QTransform::fromScale(scale, scale) *
                                     QTransform::fromTranslate(0, -edges[i]));
                wire_raster::drawWire(painter, line, 2, qRgb(255, 0, 0), antialiased);
            }
            QCOMPARE(pixelsDiffering(banded, whole), 0);
        }
    }
}

// A step redraws the tiles of a picture that changed: a wire clipped to some of them must give
// exactly the pixels of the whole wire there, over what lay beneath, and leave the rest.
void WireRasterTest::aClippedWireWritesTheWholesPixelsInsideItsClipOnly() {
    const QLineF line(20, 141, 170, 33);
    const QSize size(500, 400);
    const QRect clips[] = {QRect(0, 0, 128, 128), QRect(128, 128, 128, 128), QRect(30, 60, 410, 7),
                           QRect(430, 290, 200, 200), QRect(-50, 250, 100, 20)};
    for (double scale : {1.0, 2.0, 2.5}) {
        for (bool antialiased : {false, true}) {
            const QImage whole = writtenWire(size, scale, line, antialiased);
            for (const QRect& clip : clips) {
                const QImage clipped = writtenWire(size, scale, line, antialiased, clip);
                const QRect inside = clip.intersected(whole.rect());
                QImage expected = blankPicture(size);
                QPainter(&expected).drawImage(inside.topLeft(), whole.copy(inside));
                QCOMPARE(pixelsDiffering(clipped, expected), 0);
            }
            QVERIFY(pixelsDiffering(whole, blankPicture(size)) > 200);
        }
    }
}

// A clip, another composition mode or a picture of other pixels is left to the painter.
void WireRasterTest::onlyAnUnclippedPictureIsWrittenInto() {
    QImage picture = blankPicture();
    QPainter painter(&picture);
    QVERIFY(wire_raster::drawsOn(painter));
    painter.setClipRect(QRect(0, 0, 10, 10));
    QVERIFY(!wire_raster::drawsOn(painter));
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    QVERIFY(!wire_raster::drawsOn(painter));
    painter.end();
    QImage unmixed(10, 10, QImage::Format_ARGB32);
    QPainter onUnmixed(&unmixed);
    QVERIFY(!wire_raster::drawsOn(onUnmixed));
}

QTEST_MAIN(WireRasterTest)
#include "WireRasterTest.moc"
