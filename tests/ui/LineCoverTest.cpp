// A wide line filled as the rectangle lineCover gives is the line the raster engine strokes,
// pixel for pixel: across and along, of every width the pictures use and odd ones, as short
// as one pixel and of no length at all.

#include "ui/LineCover.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

QImage blank() {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

class LineCoverTest : public QObject {
    Q_OBJECT
private slots:
    void aFilledLineIsTheStrokedOne_data() {
        QTest::addColumn<QLine>("line");
        QTest::addColumn<int>("width");
        for (int width : {2, 3, 4, 5}) {
            const auto row = [width](const char* name, QLine line) {
                QTest::addRow("%s, %d px", name, width) << line << width;
            };
            row("across", QLine(5, 20, 30, 20));
            row("across, one pixel", QLine(5, 20, 6, 20));
            row("across, no length", QLine(5, 20, 5, 20));
            row("along", QLine(20, 5, 20, 30));
            row("along, one pixel", QLine(20, 5, 20, 6));
        }
    }
    void aFilledLineIsTheStrokedOne() {
        QFETCH(QLine, line);
        QFETCH(int, width);
        QImage stroked = blank();
        {
            QPainter painter(&stroked);
            painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLines(QList<QLine>{line});
        }
        QImage filled = blank();
        QPainter(&filled).fillRect(lineCover(line, width), Qt::black);
        QCOMPARE(filled, stroked);
    }
};

QTEST_MAIN(LineCoverTest)
#include "LineCoverTest.moc"
