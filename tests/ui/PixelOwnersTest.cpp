// The map of which item owns each pixel of a window's picture: marked while the picture is
// drawn, in the same pass, it is the map that drawing every item again in its owner's colour
// gives, and the picture is the one drawn without it.
#include "ui/PixelOwners.h"

#include "draw/ItemIndex.h"
#include "model/Circuit.h"
#include "tests/support/RandomCircuit.h"
#include "ui/IconStamps.h"
#include "ui/LabelStyle.h"
#include "ui/PictureBands.h"
#include "ui/Pictures.h"
#include "ui/ViewTransform.h"

#include <QtTest>

namespace {

// A crowded circuit stepped into mixed levels, labels on every fifth element, and the items a
// window of 420 x 340 pixels shows of it at the zoom and device pixel ratio, in the style a
// window chooses there (vectors from stamps zoomed in or on a denser screen).
struct CrowdedView {
    CrowdedView(int elements, int extent, double zoom, double ratio, QPoint offset) {
        fillRandomCircuit(circuit, static_cast<std::size_t>(elements), 13, extent);
        for (std::size_t i = 0; i < circuit.size(); i += 5)
            circuit.setLabel(circuit.at(i), std::string("Q").append(std::to_string(i)));
        for (int i = 0; i < 5; ++i)
            circuit.step();
        index.build(circuit, labels);
        const ViewTransform view(zoom, offset);
        const QSize size(420, 340);
        bands.collect(&circuit, circuit.changes(), index.snapshot(), view, size);
        if (zoom > 1 || ratio > 1) {
            stamps.prepare(bands.shapes(),
                           view.painterTransform() * QTransform::fromScale(ratio, ratio), false);
            style = {.vectors = true, .stamps = &stamps};
        }
        iconImage(IconId{});
        blank = QImage((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
        blank.setDevicePixelRatio(ratio);
        blank.fill(labels.background());
    }

    Circuit circuit;
    ItemIndex index;
    const LabelStyle labels{QFont(), QColor(250, 250, 240)};
    IconStamps stamps;
    PictureBands bands;
    DrawingStyle style;
    QImage blank;
};

// The items' pixels, in map order, as "item: box, pixels".
QStringList describe(PixelOwners& owners) {
    QStringList found;
    for (const PixelOwners::Item& item : owners.items()) {
        QStringList pixels;
        for (uint32_t i = item.first; i < item.end; ++i)
            pixels << QString::number(owners.pixels()[i]);
        found << QStringLiteral("%1/%2 %3,%4 %5x%6: %7")
                     .arg(quintptr(item.drawn.element))
                     .arg(int(item.drawn.part))
                     .arg(item.box.x())
                     .arg(item.box.y())
                     .arg(item.box.width())
                     .arg(item.box.height())
                     .arg(pixels.join(QLatin1Char(' ')));
    }
    return found;
}

} // namespace

class PixelOwnersTest : public QObject {
    Q_OBJECT

private slots:
    void marksMadeWhileDrawingAreTheDrawnMap_data() {
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("extent");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("fitted, 17%") << 4000 << 2400 << 0.17 << 1.0 << QPoint(-4, -9);
        QTest::newRow("25%") << 3000 << 1600 << 0.25 << 1.0 << QPoint(3, 2);
        QTest::newRow("a third") << 3000 << 1300 << 1.0 / 3 << 1.0 << QPoint(17, -5);
        QTest::newRow("50%") << 2000 << 900 << 0.5 << 1.0 << QPoint(0, 0);
        QTest::newRow("100%, wires through the painter")
            << 1500 << 600 << 1.0 << 1.0 << QPoint(37, 21);
        QTest::newRow("150%, vectors") << 1500 << 500 << 1.5 << 1.0 << QPoint(90, 60);
        QTest::newRow("fitted at device pixel ratio 2")
            << 4000 << 2400 << 0.17 << 2.0 << QPoint(5, 5);
        QTest::newRow("100% at device pixel ratio 2") << 1500 << 600 << 1.0 << 2.0 << QPoint(11, 7);
    }

    void marksMadeWhileDrawingAreTheDrawnMap() {
        QFETCH(int, elements);
        QFETCH(int, extent);
        QFETCH(double, zoom);
        QFETCH(double, ratio);
        QFETCH(QPoint, offset);
        CrowdedView view(elements, extent, zoom, ratio, offset);

        QImage picture = view.blank.copy();
        QImage marks = PixelOwners::blankMap(picture);
        view.bands.draw(picture, view.style, view.labels, false, &marks);
        PixelOwners onePass;
        onePass.index(view.bands, marks);

        QImage alone = view.blank.copy();
        view.bands.draw(alone, view.style, view.labels);
        QCOMPARE(picture, alone);

        PixelOwners twoPasses;
        twoPasses.build(view.bands, alone, view.style, view.labels);
        QVERIFY(onePass.fits(view.circuit, view.bands.view(), picture.size()));
        QVERIFY2(twoPasses.items().size() > 200, "a crowded view has many owners");
        QCOMPARE(describe(onePass), describe(twoPasses));
    }
};

QTEST_MAIN(PixelOwnersTest)
#include "PixelOwnersTest.moc"
