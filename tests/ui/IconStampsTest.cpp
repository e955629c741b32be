// The stamps a zoomed window copies its icons from, against the vectors they stand for.
#include "ui/IconStamps.h"

#include "model/Light.h"
#include "model/Switch.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/PictureDifferences.h"
#include "ui/IconDrawings.h"

#include <QPainter>
#include <QtTest>

namespace {

// A picture of a zoomed window: opaque, in device pixels, on a background no icon uses.
QImage blankPicture(QSize size = QSize(300, 300)) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    return picture;
}

QTransform deviceOf(double scale) {
    return QTransform::fromScale(scale, scale);
}

// The shape of an element's icon, as a view's items hold it.
ItemShape iconShape(const Primitive& element) {
    return {.part = DrawnItem::Part::Icon,
            .icon = element.getIcon().id(),
            .high = false,
            .from = element.getPosition(),
            .to = {},
            .box = {},
            .text = {}};
}

// One element of every kind, in a row, each `step` circuit pixels right of the last.
struct EveryKind {
    explicit EveryKind(int step) {
        for (std::size_t kind = 0; kind < elementKinds().size(); ++kind)
            addAt(circuit, static_cast<primID>(kind), TPoint(static_cast<int>(3 + kind * step), 6));
        for (std::size_t i = 0; i < circuit.size(); ++i)
            shapes.push_back(iconShape(*circuit.at(i)));
    }
    Circuit circuit;
    std::vector<ItemShape> shapes;
};

} // namespace

class IconStampsTest : public QObject {
    Q_OBJECT

private slots:
    void aStampedIconIsItsVectorDrawing_data();
    void aStampedIconIsItsVectorDrawing();
    void bothPicturesOfAKindAreStampedAndOtherScalesAreNot();
    void aCopyPreparedApartLeavesItsOriginalAlone();
};

void IconStampsTest::aStampedIconIsItsVectorDrawing_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("antialiased");
    // Steps that put the icons a quarter, a half and three quarters of a pixel off the grid.
    for (bool antialiased : {false, true}) {
        const char* edges = antialiased ? "antialiased" : "sharp";
        QTest::addRow("125%% %s", edges) << 1.25 << 33 << antialiased;
        QTest::addRow("150%% %s", edges) << 1.5 << 37 << antialiased;
        QTest::addRow("200%% %s", edges) << 2.0 << 36 << antialiased;
        QTest::addRow("250%% %s", edges) << 2.5 << 35 << antialiased;
        QTest::addRow("400%% %s", edges) << 4.0 << 36 << antialiased;
        QTest::addRow("50%% at ratio 2 %s", edges) << 1.0 << 33 << antialiased;
        QTest::addRow("33%% at ratio 2 %s", edges) << 2.0 / 3 << 33 << antialiased;
    }
}

// Copied into a picture, every icon of every kind gives the pixels its vectors give drawn
// there: exactly without antialiasing, within a step of rounding with it (the stamp's
// shapes are laid over each other before they are laid over the picture).
void IconStampsTest::aStampedIconIsItsVectorDrawing() {
    QFETCH(double, scale);
    QFETCH(int, step);
    QFETCH(bool, antialiased);
    EveryKind row(step);
    IconStamps stamps;
    stamps.prepare(row.shapes, deviceOf(scale), antialiased);
    const QSize size(static_cast<int>((3 + step * row.circuit.size()) * scale) + 4,
                     static_cast<int>(40 * scale));
    for (bool active : {false, true}) {
        QImage stamped = blankPicture(size);
        QImage drawn = blankPicture(size);
        QPainter onStamped(&stamped);
        QPainter onDrawn(&drawn);
        for (QPainter* painter : {&onStamped, &onDrawn}) {
            painter->scale(scale, scale);
            painter->setRenderHint(QPainter::Antialiasing, antialiased);
        }
        for (std::size_t i = 0; i < row.circuit.size(); ++i) {
            const Primitive& element = *row.circuit.at(i);
            const ElementKind& kind = kindOf(element.getID());
            const IconId id = active ? kind.activeIcon : kind.icon;
            const QPointF at(element.getPosition().x, element.getPosition().y);
            QVERIFY(stamps.drawIcon(onStamped, at, id, antialiased));
            drawIconVector(onDrawn, at, id);
        }
        onStamped.end();
        onDrawn.end();
        if (antialiased)
            QCOMPARE_LE(largestDifference(stamped, drawn), 2);
        else
            QCOMPARE(pixelsDiffering(stamped, drawn), 0);
    }
}

// A step only changes states, so a switch that turns on after the picture was prepared finds
// its other picture; a painter at another scale than the one prepared finds none, and
// preparing another scale forgets the first.
void IconStampsTest::bothPicturesOfAKindAreStampedAndOtherScalesAreNot() {
    Circuit circuit;
    Primitive* toggle = addAt(circuit, pSWITCH, TPoint(10, 10));
    const std::vector<ItemShape> shapes{iconShape(*toggle)};
    IconStamps stamps;
    stamps.prepare(shapes, deviceOf(2), true);
    QImage picture = blankPicture();
    QPainter painter(&picture);
    painter.scale(2, 2);
    for (IconId id : {IDI_SWITCHOFF, IDI_SWITCHON})
        QVERIFY(stamps.drawIcon(painter, QPointF(10, 10), id, true));
    QVERIFY(!stamps.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, false));
    QVERIFY(!stamps.drawIcon(painter, QPointF(10, 10), IDI_LIGHTON, true));
    painter.scale(1.5, 1.5);
    QVERIFY(!stamps.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, true));
    stamps.prepare(shapes, deviceOf(3), true);
    QVERIFY(stamps.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, true));
    painter.resetTransform();
    painter.scale(2, 2);
    QVERIFY(!stamps.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, true));
}

// A drawing in the background prepares a copy of the window's stamps while the window
// draws with its own: what the copy adds, or forgets for another scale, the original keeps
// as it was, and the copy keeps what it shared.
void IconStampsTest::aCopyPreparedApartLeavesItsOriginalAlone() {
    Circuit circuit;
    Primitive* toggle = addAt(circuit, pSWITCH, TPoint(10, 10));
    Primitive* light = addAt(circuit, pLIGHT, TPoint(50, 10));
    IconStamps original;
    original.prepare({iconShape(*toggle)}, deviceOf(2), false);
    IconStamps grown = original;
    grown.prepare({iconShape(*toggle), iconShape(*light)}, deviceOf(2), false);
    IconStamps rescaled = original;
    rescaled.prepare({iconShape(*toggle)}, deviceOf(3), false);
    QImage picture = blankPicture();
    QPainter painter(&picture);
    painter.scale(2, 2);
    QVERIFY(original.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, false));
    QVERIFY(!original.drawIcon(painter, QPointF(50, 10), IDI_LIGHTON, false));
    QVERIFY(grown.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, false));
    QVERIFY(grown.drawIcon(painter, QPointF(50, 10), IDI_LIGHTON, false));
    QVERIFY(!rescaled.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, false));
    painter.scale(1.5, 1.5);
    QVERIFY(rescaled.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, false));
    QVERIFY(!original.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, false));
}

QTEST_MAIN(IconStampsTest)
#include "IconStampsTest.moc"
