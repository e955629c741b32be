// The vector drawings of the element icons against their bitmaps, and what they give at
// other sizes.
#include "ui/IconDrawings.h"
#include "model/ElementKinds.h"
#include "model/Light.h"
#include "model/Sources.h"
#include "model/Switch.h"
#include "ui/Pictures.h"

#include <QPainter>
#include <QSet>
#include <QtTest>

namespace {

// Every icon an element of some kind shows.
QList<IconId> shownIcons() {
    QList<IconId> icons;
    for (const ElementKind& kind : elementKinds()) {
        for (IconId id : {kind.icon, kind.activeIcon})
            if (!icons.contains(id))
                icons.append(id);
    }
    return icons;
}

QImage drawn(IconId id, double scale, bool antialiased,
             IconColours colours = IconColours::AsDrawn) {
    QImage image(QSize(kIconSize, kIconSize) * scale, kIconFormat);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.scale(scale, scale);
    drawIconVector(painter, QPointF(0, 0), id, colours);
    return image;
}

QString differences(const QImage& actual, const QImage& expected) {
    QStringList rows;
    for (int y = 0; y < expected.height(); ++y) {
        QString row;
        for (int x = 0; x < expected.width(); ++x)
            row += actual.pixel(x, y) == expected.pixel(x, y) ? QChar('.')
                   : qAlpha(actual.pixel(x, y)) == 0          ? QChar('-')
                                                              : QChar('X');
        rows << row;
    }
    return rows.join('\n');
}

QSet<QRgb> coloursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

} // namespace

class IconDrawingsTest : public QObject {
    Q_OBJECT

private slots:
    void icons_data();
    void drawingAtOneToOneIsTheBitmap_data() { icons_data(); }
    void drawingAtOneToOneIsTheBitmap();
    void drawingZoomedKeepsTheShapeAndItsCurves_data() { icons_data(); }
    void drawingZoomedKeepsTheShapeAndItsCurves();
    void antialiasedCurvesHaveShades_data() { icons_data(); }
    void antialiasedCurvesHaveShades();
    void drawingStaysInsideTheIconBox_data() { icons_data(); }
    void drawingStaysInsideTheIconBox();
    void blackAndWhiteKeepsOnlyBlackAndWhite();
    void unknownIconDrawsNothing();
};

void IconDrawingsTest::icons_data() {
    QTest::addColumn<IconId>("id");
    QTest::addColumn<bool>("curved");
    // The ground, the switch and its levers are made of bars only.
    const QList<IconId> straight{IDI_LOW, IDI_SWITCHOFF, IDI_SWITCHON};
    for (IconId id : shownIcons())
        QTest::newRow(qPrintable(QString::number(id))) << id << !straight.contains(id);
}

void IconDrawingsTest::drawingAtOneToOneIsTheBitmap() {
    QFETCH(IconId, id);
    const QImage bitmap = iconImage(id);
    QVERIFY(!bitmap.isNull());
    const QImage vector = drawn(id, 1, false);
    QVERIFY2(vector == bitmap, qPrintable("\n" + differences(vector, bitmap)));
}

// At 500% without antialiasing, the centre pixel of each 5 x 5 block samples the drawing
// where the bitmap's pixel has its centre: the drawing has the bitmap's shape at any size.
// Where the icon has curves, the blocks are not all of one colour: it is not the bitmap
// scaled.
void IconDrawingsTest::drawingZoomedKeepsTheShapeAndItsCurves() {
    QFETCH(IconId, id);
    QFETCH(bool, curved);
    const QImage bitmap = iconImage(id);
    const QImage zoomed = drawn(id, 5, false);
    int unevenBlocks = 0;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            QCOMPARE(zoomed.pixel(5 * x + 2, 5 * y + 2), bitmap.pixel(x, y));
            const QImage block = zoomed.copy(5 * x, 5 * y, 5, 5);
            unevenBlocks += coloursOf(block).size() > 1;
        }
    QCOMPARE(unevenBlocks > 0, curved);
}

// Antialiased at 400%, the curves have shades between the icon's colours.
void IconDrawingsTest::antialiasedCurvesHaveShades() {
    QFETCH(IconId, id);
    QFETCH(bool, curved);
    const QImage zoomed = drawn(id, 4, true);
    QCOMPARE(coloursOf(zoomed).size() > coloursOf(iconImage(id)).size(), curved);
}

// Hit testing and redrawing count an icon as its 32 x 32 box.
void IconDrawingsTest::drawingStaysInsideTheIconBox() {
    QFETCH(IconId, id);
    for (const IconShape& shape : iconDrawing(id))
        QVERIFY(QRectF(0, 0, kIconSize, kIconSize).contains(shape.path.boundingRect()));
}

void IconDrawingsTest::blackAndWhiteKeepsOnlyBlackAndWhite() {
    const QImage lit = drawn(IDI_LIGHTON, 1, false, IconColours::BlackAndWhite);
    QVERIFY(coloursOf(iconImage(IDI_LIGHTON)).contains(qRgb(255, 255, 0)));
    QCOMPARE(coloursOf(lit), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    // Where the bitmap is yellow the black-and-white drawing is white; elsewhere the same.
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const QRgb colour = iconImage(IDI_LIGHTON).pixel(x, y);
            QCOMPARE(lit.pixel(x, y), colour == qRgb(255, 255, 0) ? qRgb(255, 255, 255) : colour);
        }
}

void IconDrawingsTest::unknownIconDrawsNothing() {
    QVERIFY(iconDrawing(static_cast<IconId>(999)).empty());
    const QImage image = drawn(static_cast<IconId>(999), 1, false);
    QCOMPARE(coloursOf(image), QSet<QRgb>{0u});
}

QTEST_MAIN(IconDrawingsTest)
#include "IconDrawingsTest.moc"
