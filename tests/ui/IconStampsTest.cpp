// The stamps a zoomed window copies its icons and wire ends from, against the vectors they
// stand for.
#include "ui/IconStamps.h"

#include "draw/Pins.h"
#include "draw/WirePens.h"
#include "model/Light.h"
#include "model/Sources.h"
#include "model/Switch.h"
#include "tests/support/CircuitBuilder.h"
#include "ui/IconDrawings.h"
#include "ui/QtPainterDC.h"

#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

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

// The largest difference of one colour channel between the pictures.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// The sum of the differences of every colour channel.
long totalDifference(const QImage& a, const QImage& b) {
    long total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    return total;
}

int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// One element of every kind, in a row, each `step` circuit pixels right of the last.
struct EveryKind {
    explicit EveryKind(int step) {
        for (std::size_t kind = 0; kind < elementKinds().size(); ++kind)
            addAt(circuit, static_cast<primID>(kind), TPoint(static_cast<int>(3 + kind * step), 6));
        for (std::size_t i = 0; i < circuit.size(); ++i)
            items.push_back({circuit.at(i), DrawnItem::Part::Icon});
    }
    Circuit circuit;
    std::vector<DrawnItem> items;
};

} // namespace

class IconStampsTest : public QObject {
    Q_OBJECT

private slots:
    void aStampedIconIsItsVectorDrawing_data();
    void aStampedIconIsItsVectorDrawing();
    void bothPicturesOfAKindAreStampedAndOtherScalesAreNot();
    void aStampedWireIsItsRoundCappedLine_data();
    void aStampedWireIsItsRoundCappedLine();
    void aStampedWireGivesTheSamePixelsInABandAsInTheWhole();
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
    stamps.prepare(row.items, deviceOf(scale), antialiased);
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
            QCOMPARE(differingPixels(stamped, drawn), 0);
    }
}

// A step only changes states, so a switch that turns on after the picture was prepared finds
// its other picture; a painter at another scale than the one prepared finds none, and
// preparing another scale forgets the first.
void IconStampsTest::bothPicturesOfAKindAreStampedAndOtherScalesAreNot() {
    Circuit circuit;
    Primitive* toggle = addAt(circuit, pSWITCH, TPoint(10, 10));
    const std::vector<DrawnItem> items{{toggle, DrawnItem::Part::Icon}};
    IconStamps stamps;
    stamps.prepare(items, deviceOf(2), true);
    QImage picture = blankPicture();
    QPainter painter(&picture);
    painter.scale(2, 2);
    for (IconId id : {IDI_SWITCHOFF, IDI_SWITCHON})
        QVERIFY(stamps.drawIcon(painter, QPointF(10, 10), id, true));
    QVERIFY(!stamps.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, false));
    QVERIFY(!stamps.drawIcon(painter, QPointF(10, 10), IDI_LIGHTON, true));
    painter.scale(1.5, 1.5);
    QVERIFY(!stamps.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, true));
    stamps.prepare(items, deviceOf(3), true);
    QVERIFY(stamps.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, true));
    painter.resetTransform();
    painter.scale(2, 2);
    QVERIFY(!stamps.drawIcon(painter, QPointF(10, 10), IDI_SWITCHON, true));
}

void IconStampsTest::aStampedWireIsItsRoundCappedLine_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("source");
    QTest::addColumn<QPoint>("light");
    QTest::addColumn<bool>("antialiased");
    for (bool antialiased : {false, true}) {
        const char* edges = antialiased ? "antialiased" : "sharp";
        QTest::addRow("level, 200%% %s", edges)
            << 2.0 << QPoint(10, 20) << QPoint(150, 20) << antialiased;
        QTest::addRow("upright, 400%% %s", edges)
            << 4.0 << QPoint(10, 5) << QPoint(42, 60) << antialiased;
        QTest::addRow("steep, 250%% %s", edges)
            << 2.5 << QPoint(11, 7) << QPoint(60, 150) << antialiased;
        QTest::addRow("shallow backwards, 125%% %s", edges)
            << 1.25 << QPoint(301, 93) << QPoint(3, 61) << antialiased;
    }
}

struct Wire {
    Wire(QPoint from, QPoint to) {
        source = addAt(circuit, pHIGH, TPoint(from.x(), from.y()));
        light = addAt(circuit, pLIGHT, TPoint(to.x(), to.y()));
        circuit.link(light, Input::One, source);
    }
    std::vector<DrawnItem> items() const { return {{light, DrawnItem::Part::Wire1}}; }
    QLineF line() const {
        const TPoint in = light->getPosition() + inputPin(1, Input::One);
        const TPoint out = source->getPosition() + kOutputPin;
        return QLineF(in.x, in.y, out.x, out.y);
    }
    Circuit circuit;
    Primitive* source;
    Primitive* light;
};

// A wire drawn from stamps covers what the round-capped pen covers: without antialiasing a
// few pixels where the ends meet the line differ, with it the edge pixels by a few steps of
// shade (a line and a disc laid over each other against one outline).
void IconStampsTest::aStampedWireIsItsRoundCappedLine() {
    QFETCH(double, scale);
    QFETCH(QPoint, source);
    QFETCH(QPoint, light);
    QFETCH(bool, antialiased);
    const Wire wire(source, light);
    IconStamps stamps;
    stamps.prepare(wire.items(), deviceOf(scale), antialiased);
    const QSize size(520, 520);
    QImage stamped = blankPicture(size);
    QImage drawn = blankPicture(size);
    for (QImage* picture : {&stamped, &drawn}) {
        QPainter painter(picture);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.scale(scale, scale);
        if (picture == &stamped) {
            QVERIFY(stamps.drawWire(painter, wire.line(), kGreenPen, antialiased));
        } else {
            painter.setPen(toQPen(kGreenPen));
            painter.drawLine(wire.line());
        }
    }
    // The pen covers its length and a cap's width, two circuit pixels wide.
    const double length = wire.line().length();
    const double covered = (length + 2) * 2 * scale * scale;
    const int differing = differingPixels(stamped, drawn);
    QVERIFY(differingPixels(drawn, blankPicture(size)) >= covered * 0.8);
    if (antialiased) {
        QCOMPARE_LE(largestDifference(stamped, drawn), 48);
        QCOMPARE_LE(totalDifference(stamped, drawn), covered * 6);
    } else {
        QCOMPARE_LE(differing, 16);
    }
}

// The window's picture is drawn in bands on several threads, each moved by whole rows: a
// wire without antialiasing must give the same pixels in every band as in the whole.
void IconStampsTest::aStampedWireGivesTheSamePixelsInABandAsInTheWhole() {
    const Wire wire(QPoint(7, 3), QPoint(90, 130));
    const QSize size(500, 500);
    for (double scale : {1.25, 2.5, 3.0}) {
        IconStamps stamps;
        stamps.prepare(wire.items(), deviceOf(scale), false);
        QImage whole = blankPicture(size);
        QPainter onWhole(&whole);
        onWhole.scale(scale, scale);
        QVERIFY(stamps.drawWire(onWhole, wire.line(), kRedPen, false));
        onWhole.end();
        QImage banded = blankPicture(size);
        const std::vector<int> edges{0, 37, 141, 260, size.height()};
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
            QImage band(banded.bits() + edges[i] * banded.bytesPerLine(), banded.width(),
                        edges[i + 1] - edges[i], banded.bytesPerLine(), banded.format());
            QPainter painter(&band);
            painter.setTransform(QTransform::fromScale(scale, scale) *
                                 QTransform::fromTranslate(0, -edges[i]));
            QVERIFY(stamps.drawWire(painter, wire.line(), kRedPen, false));
        }
        QCOMPARE(differingPixels(banded, whole), 0);
    }
}

QTEST_MAIN(IconStampsTest)
#include "IconStampsTest.moc"
