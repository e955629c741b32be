// The circuit window's view: zoom, scrolling over the whole circuit, and a picture that
// redraws only what changed yet always shows what drawing every element would.
#define QTEST_QPA_MOUSE_HANDLING

#include "model/ElementKinds.h"
#include "tests/support/Pictures.h"
#include "tests/support/RandomCircuit.h"
#include "tests/support/UiTestSupport.h"
#include "ui/ClientSurface.h"
#include "ui/EditMarks.h"
#include "ui/Pictures.h"
#include "ui/QtPainterDC.h"
#include "ui/TVexaChild.h"

#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <fstream>
#include <memory>

namespace {

// A shown circuit window of a fixed size, by default with the usual background.
class ShownWindow {
public:
    explicit ShownWindow(QColor background = QColor())
        : window(std::make_shared<ScriptedFileChooser>()) {
        if (background.isValid()) {
            QPalette palette = window.viewport()->palette();
            palette.setColor(window.viewport()->backgroundRole(), background);
            window.viewport()->setPalette(palette);
        }
        window.resize(420, 340);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    // Loads the circuit through a file, as opening one does.
    bool load(const Circuit& circuit) {
        std::string text;
        circuit.writeText(text);
        return loadText(text);
    }
    bool loadText(const std::string& text) {
        const QString path = folder.filePath("circuit.cir");
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return window.loadFile(path).ok();
    }

    QRgb background() const {
        return window.viewport()->palette().color(window.viewport()->backgroundRole()).rgb();
    }
    QWidget* view() { return window.viewport(); }

    QTemporaryDir folder;
    TVexaChild window;
    bool exposed = false;
};

// What drawing every element in circuit order over `picture` gives, layer by layer (zoomed
// out, the wires under the icons and the lights on top), at the window's view and in its
// drawing and label styles.
void drawEverythingOver(QImage& picture, const TVexaChild& window) {
    QPainter painter(&picture);
    painter.setTransform(window.view().transform().painterTransform());
    QtPainterDC dc(painter, window.view().labelStyle(), window.view().drawingStyle());
    if (window.view().zoom() >= kLayeredBelow) {
        displayAll(window.circuit(), dc);
        return;
    }
    for (int layer = 0; layer < kLayers; ++layer)
        forEachItem(window.circuit(), [&](const DrawnItem& item) {
            const ItemShape shape = shapeOf(item, dc);
            if (itemLayer(shape, window.view().zoom()) == layer)
                drawShape(shape, dc);
        });
}

QImage fullRedraw(ShownWindow& w) {
    QImage picture(w.window.view().picture().size(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(w.window.view().picture().devicePixelRatio());
    picture.fill(w.background());
    drawEverythingOver(picture, w.window);
    return picture;
}

// A full redraw with the selection frames over it.
QImage fullRedrawWithMarks(ShownWindow& w) {
    QImage picture = fullRedraw(w);
    QPainter painter(&picture);
    painter.setTransform(w.window.view().transform().painterTransform());
    EditMarks::of(w.window.selection(), w.window.gestures())
        .paint(painter, QRectF(-100000, -100000, 200000, 200000));
    return picture;
}

// The number of pixels where the two pictures differ, to name in a failure.
int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// What the window paints in its viewport, in device pixels.
QImage shownInViewport(ShownWindow& w) {
    return w.window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A random circuit with every `labelEvery`th element labelled.
struct LabelledCircuit {
    int elements;
    unsigned seed;
    int extent;
    std::size_t labelEvery;
};

// Loads the circuit and shows it at the zoom, scrolled to `scroll`.
bool showLabelled(ShownWindow& w, const LabelledCircuit& made, double zoom, QPoint scroll) {
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(made.elements), made.seed, made.extent);
    for (std::size_t i = 0; i < circuit.size(); i += made.labelEvery)
        circuit.setLabel(circuit.at(i), std::string("L").append(std::to_string(i)));
    if (!w.load(circuit))
        return false;
    w.window.view().setZoom(zoom, QPoint(0, 0));
    w.window.view().scrollTo(scroll);
    return true;
}

std::string fileWith(std::initializer_list<std::pair<primID, TPoint>> elements) {
    Circuit circuit;
    for (const auto& [kind, at] : elements) {
        auto element = makeElement(kind);
        element->move(at);
        circuit.addgate(std::move(element));
    }
    std::string text;
    circuit.writeText(text);
    return text;
}

} // namespace

class ViewTest : public QObject {
    Q_OBJECT

private slots:
    void views_data();
    void pictureIsAlwaysAFullRedraw_data() { views_data(); }
    void pictureIsAlwaysAFullRedraw();
    void largeCircuitPictureIsAlwaysAFullRedraw_data();
    void largeCircuitPictureIsAlwaysAFullRedraw();
    void selectionChangesAndStepsKeepTheFramesExact_data();
    void selectionChangesAndStepsKeepTheFramesExact();
    void movesKeepThePictureExact_data();
    void movesKeepThePictureExact();
    void drawingOverThePictureIsCoveredAtTheNextStep();
    void hitTestingFindsWhatIsDrawn_data() { views_data(); }
    void hitTestingFindsWhatIsDrawn();
    void rightClickOpensTheMenuAtThePointer();
    void wiringWorksZoomed();
    void viewNeverChangesALevel();
    void crowdedViewIsDrawnInTheBackground_data();
    void crowdedViewIsDrawnInTheBackground();
    void crowdedViewShowsItsPictureMovedMeanwhile();
    void anEditWhileDrawingInTheBackgroundLeavesNoStalePicture();
    void aPictureZoomedOutMeanwhileHasNothingStaleAroundIt();
    void aZoomedOutPictureShowsEveryLitLight();
    void aCrowdedViewMovedBackToIsShownAtOnce_data();
    void aCrowdedViewMovedBackToIsShownAtOnce();

    void farElementsCanBeScrolledToAndDragged_data();
    void farElementsCanBeScrolledToAndDragged();
    void scrollRangeCoversTheLoadedCircuit();
    void scrollRangeGrowsWithAddedElements();
    void scrollRangeFollowsUndoAndRedo();
    void draggingToTheEdgeScrollsAndGrowsTheRange();
    void keysScrollByLinesAndPages();

    void ctrlWheelZoomsAboutThePointer();
    void zoomStaysWithinItsBounds();
    void fitCircuitShowsEveryElement_data();
    void fitCircuitShowsEveryElement();
    void smallCircuitIsFittedAtMost400();
    void zoomedIconsAreDrawnFromTheirVectors_data();
    void zoomedIconsAreDrawnFromTheirVectors();
    void eachWindowHasItsOwnZoom();
};

void ViewTest::views_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("scroll");
    QTest::newRow("100% at the origin") << 1.0 << QPoint(0, 0);
    QTest::newRow("100% scrolled") << 1.0 << QPoint(137, 91);
    QTest::newRow("100% left of the origin") << 1.0 << QPoint(-60, -35);
    QTest::newRow("250% scrolled") << 2.5 << QPoint(301, 267);
    QTest::newRow("400% scrolled") << 4.0 << QPoint(1003, 777);
    QTest::newRow("25%") << 0.25 << QPoint(-21, -13);
    QTest::newRow("33%") << 1.0 / 3 << QPoint(5, 7);
    QTest::newRow("75% scrolled") << 0.75 << QPoint(151, 99);
    QTest::newRow("150% scrolled") << 1.5 << QPoint(433, 211);
}

// Steps the window's circuit, comparing its picture with a full redraw and its selection
// frames after each step, once the view moved last is drawn (a crowded one in the background).
void expectEveryStepIsAFullRedraw(ShownWindow& w) {
    QTRY_VERIFY(w.window.view().showsExactPicture());
    QCOMPARE(differingPixels(w.window.view().picture(), fullRedrawWithMarks(w)), 0);
    int changedSteps = 0;
    for (int step = 0; step < 40; ++step) {
        const QImage before = w.window.view().picture().copy();
        w.window.advance();
        // A picture drawn in the background shows a step once the map of its pixels came.
        QTRY_VERIFY(w.window.view().showsExactPicture());
        QCOMPARE(differingPixels(w.window.view().picture(), fullRedrawWithMarks(w)), 0);
        changedSteps += w.window.view().picture() != before;
    }
    QVERIFY(changedSteps > 10);
}

// Steps of a random circuit with clocks and loops change wire colours and lights all over
// the picture, under and beside labels; after each, the picture equals drawing every
// element afresh (antialiased edges mix the colours of the items that meet there, so
// drawing over the last picture would not do).
void ViewTest::pictureIsAlwaysAFullRedraw() {
    QFETCH(double, zoom);
    QFETCH(QPoint, scroll);
    ShownWindow w;
    QVERIFY(w.exposed);
    Circuit circuit;
    fillRandomCircuit(circuit, 200, 7);
    for (std::size_t i = 0; i < circuit.size(); i += 3)
        circuit.setLabel(circuit.at(i), "Wg " + std::string(i % 11, 'M') + std::to_string(i));
    QVERIFY(w.load(circuit));
    w.window.view().setZoom(zoom);
    w.window.view().scrollTo(scroll);
    QCOMPARE(w.window.view().scrollOffset(), scroll);
    // On a 1x screen, few enough items in view to be antialiased when zoomed in.
    if (w.window.view().picture().devicePixelRatio() == 1)
        QCOMPARE(w.window.view().drawingStyle().antialiased, zoom > 1);
    expectEveryStepIsAFullRedraw(w);
}

void ViewTest::largeCircuitPictureIsAlwaysAFullRedraw_data() {
    QTest::addColumn<bool>("sparse");
    QTest::addColumn<double>("zoom");
    for (double zoom : {1.0, 1.5, 4.0})
        QTest::addRow("crowded %g%%", zoom * 100) << false << zoom;
    for (double zoom : {1.0, 2.0})
        QTest::addRow("sparse %g%%", zoom * 100) << true << zoom;
}

// Zoomed in, or on a denser screen, on more items than are antialiased, the vectors are drawn
// without; on few elements far apart, wired across the view, with, each long wire crossing
// many tiles, which a step redraws only where a changed item reaches. Either way every step
// gives a full redraw.
void ViewTest::largeCircuitPictureIsAlwaysAFullRedraw() {
    QFETCH(bool, sparse);
    QFETCH(double, zoom);
    ShownWindow w;
    QVERIFY(w.exposed);
    Circuit circuit;
    fillRandomCircuit(circuit, sparse ? 400 : 3000, sparse ? 11 : 5, sparse ? 4000 : 150);
    QVERIFY(w.load(circuit));
    w.window.view().setZoom(zoom, QPoint(0, 0));
    w.window.view().scrollTo(sparse ? QPoint(1800, 1800) * zoom : QPoint(0, 0));
    QTRY_VERIFY(w.window.view().showsExactPicture());
    const bool vectors = zoom > 1 || w.window.view().picture().devicePixelRatio() > 1;
    QCOMPARE(w.window.view().drawingStyle().vectors, vectors);
    QCOMPARE(w.window.view().drawingStyle().antialiased, sparse && vectors);
    expectEveryStepIsAFullRedraw(w);
}

void ViewTest::selectionChangesAndStepsKeepTheFramesExact_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("elements");
    QTest::addColumn<int>("extent");
    QTest::newRow("100%") << 1.0 << 600 << 500;
    QTest::newRow("33%") << 1.0 / 3 << 3000 << 500;
    QTest::newRow("150%, crowded") << 1.5 << 3000 << 500;
    QTest::newRow("250%, antialiased") << 2.5 << 20 << 150;
}

// A selection change redraws only the rows where frames came or went, and a step only the
// items that changed; either way the picture is a full redraw with the frames over it, with
// no frame left behind and none lost (frames of elements deep in the crowd, partly
// covered by wires and labels drawn later, and at the edges of the view).
void ViewTest::selectionChangesAndStepsKeepTheFramesExact() {
    QFETCH(double, zoom);
    QFETCH(int, elements);
    QFETCH(int, extent);
    ShownWindow w;
    QVERIFY(w.exposed);
    QVERIFY(showLabelled(w, {.elements = elements, .seed = 11, .extent = extent, .labelEvery = 4},
                         zoom, QPoint(3, 2)));
    QTRY_VERIFY(w.window.view().showsExactPicture());
    std::vector<QPoint> shown;
    for (std::size_t i = 0; i < w.window.circuit().size(); ++i) {
        const QPoint at =
            w.window.view().toViewport(w.window.circuit().at(i)->getPosition() + TSize{5, 5});
        if (w.view()->rect().adjusted(0, 0, -10, -10).contains(at))
            shown.push_back(at);
    }
    QVERIFY(shown.size() >= 4);
    const auto onView = [&shown](std::size_t i) { return shown[i]; };
    const std::vector<std::function<void()>> changes{
        [&] { QTest::mouseClick(w.view(), Qt::LeftButton, {}, onView(1)); },
        [&] { QTest::mouseClick(w.view(), Qt::LeftButton, {}, onView(2)); },
        [&] { QTest::mouseClick(w.view(), Qt::LeftButton, Qt::ControlModifier, onView(3)); },
        [&] { QTest::mouseClick(w.view(), Qt::LeftButton, Qt::ControlModifier, onView(2)); },
        [&] { w.window.advance(); },
        [&] {
            QTest::mousePress(w.view(), Qt::LeftButton, Qt::ShiftModifier, QPoint(1, 1));
            QTest::mouseMove(w.view(), QPoint(150, 90));
            QTest::mouseRelease(w.view(), Qt::LeftButton, Qt::ShiftModifier, QPoint(150, 90));
        },
        [&] { w.window.advance(); },
        [&] { w.window.selectAll(); },
        [&] { w.window.advance(); },
        [&] { w.window.select({w.window.circuit().at(7)}); },
        [&] { w.window.select({}); },
    };
    QCOMPARE(differingPixels(w.window.view().picture(), fullRedrawWithMarks(w)), 0);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        QVERIFY2(differingPixels(w.window.view().picture(), fullRedrawWithMarks(w)) == 0,
                 qPrintable(QStringLiteral("after change %1").arg(i)));
    }
    QVERIFY(w.window.selection().isEmpty());
}

void ViewTest::movesKeepThePictureExact_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("elements");
    QTest::addColumn<int>("extent");
    QTest::newRow("100%") << 1.0 << 600 << 500;
    QTest::newRow("100%, long wires") << 1.0 << 300 << 2000;
    QTest::newRow("100%, crowded") << 1.0 << 3000 << 500;
    QTest::newRow("33%") << 1.0 / 3 << 3000 << 1200;
    QTest::newRow("150%, crowded") << 1.5 << 3000 << 500;
    QTest::newRow("250%, antialiased") << 2.5 << 20 << 150;
}

namespace {

// The element in view that feeds the longest wire: a move of it redraws that wire.
Primitive* sourceOfLongestWire(const TVexaChild& window, const QRect& viewport) {
    Primitive* found = nullptr;
    double longest = -1;
    for (std::size_t i = 0; i < window.circuit().size(); ++i) {
        const Primitive* target = window.circuit().at(i);
        for (Primitive* source : {target->getLink1(), target->getLink2()}) {
            if (!source || !viewport.contains(window.view().toViewport(source->getPosition())))
                continue;
            const TPoint a = source->getPosition();
            const TPoint b = target->getPosition();
            const double length = std::hypot(a.x - b.x, a.y - b.y);
            if (length > longest) {
                longest = length;
                found = source;
            }
        }
    }
    return found;
}

} // namespace

// Nudges, drags and their undo and redo redraw only what the moved elements (and the wires
// that touch them) covered and cover now; after each, and after a step over it (which draws
// by the owners' map the move followed), the picture is a full redraw with the frames over
// it: a single element, one feeding long wires, a group and everything.
void ViewTest::movesKeepThePictureExact() {
    QFETCH(double, zoom);
    QFETCH(int, elements);
    QFETCH(int, extent);
    ShownWindow w;
    QVERIFY(w.exposed);
    QVERIFY(showLabelled(w, {.elements = elements, .seed = 13, .extent = extent, .labelEvery = 5},
                         zoom, QPoint(5, 3)));
    for (int i = 0; i < 3; ++i)
        w.window.advance();
    QTRY_VERIFY(w.window.view().showsExactPicture());
    const QRect inner = w.view()->rect().adjusted(40, 40, -80, -80);
    Primitive* single = w.window.circuit().find(w.window.view().toCircuit(inner.center()));
    for (std::size_t i = 0; !single && i < w.window.circuit().size(); ++i)
        if (inner.contains(w.window.view().toViewport(w.window.circuit().at(i)->getPosition())))
            single = w.window.circuit().at(i);
    QVERIFY(single);
    Primitive* wired = sourceOfLongestWire(w.window, inner);
    QVERIFY(wired);
    const auto grabbed = [&w](const Primitive* element) {
        return w.window.view().toViewport(element->getPosition() + TSize{4, 4});
    };
    const auto drag = [&](const Primitive* element, QPoint by) {
        const QPoint from = grabbed(element);
        QTest::mousePress(w.view(), Qt::LeftButton, {}, from);
        QTest::mouseMove(w.view(), from + by / 2);
        QTest::mouseMove(w.view(), from + by);
        QTest::mouseRelease(w.view(), Qt::LeftButton, {}, from + by);
    };
    const auto key = [&w](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&w.window, key, modifiers);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> moves{
        {"select one", [&] { w.window.select({single}); }},
        {"nudge right", [&] { key(Qt::Key_Right); }},
        {"nudge down by ten", [&] { key(Qt::Key_Down, Qt::ShiftModifier); }},
        {"drag", [&] { drag(single, QPoint(37, -23)); }},
        {"undo the drag", [&] { w.window.undo(); }},
        {"undo the nudges", [&] { w.window.undo(); }},
        {"redo", [&] { w.window.redo(); }},
        {"long wires nudged",
         [&] {
             w.window.select({wired});
             key(Qt::Key_Left, Qt::ShiftModifier);
         }},
        {"long wires dragged", [&] { drag(wired, QPoint(-61, 45)); }},
        {"undo", [&] { w.window.undo(); }},
        {"a group",
         [&] {
             QTest::mousePress(w.view(), Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
             QTest::mouseMove(w.view(), QPoint(160, 120));
             QTest::mouseRelease(w.view(), Qt::LeftButton, Qt::ShiftModifier, QPoint(160, 120));
             key(Qt::Key_Up);
         }},
        {"everything",
         [&] {
             w.window.selectAll();
             key(Qt::Key_Right, Qt::ShiftModifier);
         }},
        {"undo everything", [&] { w.window.undo(); }},
    };
    QCOMPARE(differingPixels(w.window.view().picture(), fullRedrawWithMarks(w)), 0);
    for (const auto& [name, move] : moves) {
        move();
        QVERIFY2(differingPixels(w.window.view().picture(), fullRedrawWithMarks(w)) == 0, name);
        w.window.advance();
        QVERIFY2(differingPixels(w.window.view().picture(), fullRedrawWithMarks(w)) == 0,
                 qPrintable(QStringLiteral("a step after: %1").arg(QString::fromUtf8(name))));
    }
}

void ViewTest::drawingOverThePictureIsCoveredAtTheNextStep() {
    ShownWindow w;
    QVERIFY(w.exposed);
    Circuit circuit;
    fillRandomCircuit(circuit, 200, 3);
    QVERIFY(w.load(circuit));
    w.window.view().setZoom(2.5);
    w.window.advance();
    QImage expected = w.window.view().picture().copy();
    const auto scribble = [](TDC& dc) {
        dc.MoveTo(TPoint(0, 0));
        dc.LineTo(TPoint(400, 300));
    };
    {
        ClientSurface surface(w.window.view());
        scribble(surface.dc());
    }
    {
        QPainter painter(&expected);
        painter.setTransform(w.window.view().transform().painterTransform());
        QtPainterDC dc(painter, w.window.view().labelStyle());
        scribble(dc);
    }
    QCOMPARE(differingPixels(w.window.view().picture(), expected), 0);
    w.window.advance();
    drawEverythingOver(expected, w.window);
    QCOMPARE(differingPixels(w.window.view().picture(), expected), 0);
}

// Around an opaque icon, every viewport pixel that shows the icon finds its element, and
// every other pixel finds none; a press there starts the drag of exactly that element. The
// background is one that no icon uses, so that the icon's white shows as drawn. Zoomed in,
// the antialiased edge pixels mix the icon with the background and belong to neither side.
void ViewTest::hitTestingFindsWhatIsDrawn() {
    QFETCH(double, zoom);
    QFETCH(QPoint, scroll);
    ShownWindow w(Qt::magenta);
    QVERIFY(w.exposed);
    w.window.view().setZoom(zoom);
    w.window.view().scrollTo(scroll);
    // Odd coordinates, so that at 250% the edges fall between pixels.
    const TPoint at = w.window.view().toCircuit(QPoint(101, 77));
    Primitive* element = w.window.AddElement(pSWITCH, at);
    const QPoint corner = w.window.view().toViewport(at);
    const QRect around = QRect(corner, QSize(1, 1)).adjusted(-6, -6, 32 * zoom + 6, 32 * zoom + 6);
    int shown = 0;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            const QRgb pixel = w.window.view().picture().pixel(x, y);
            if (pixel != w.background() && pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 255, 255))
                continue;
            const bool drawn = pixel != w.background();
            const bool found =
                w.window.circuit().find(w.window.view().toCircuit(QPoint(x, y))) == element;
            if (drawn != found)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): drawn %3, found %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(drawn)
                                     .arg(found)));
            shown += drawn;
        }
    }
    QVERIFY(shown >= 32 * 32 * zoom * zoom * 0.9);

    QTest::mousePress(w.view(), Qt::LeftButton, {}, corner + QPoint(2, 2));
    QVERIFY(w.window.isDragging());
    QCOMPARE(w.window.gestures().element(), element);
    QTest::mouseRelease(w.view(), Qt::LeftButton, {}, corner + QPoint(2, 2));
    QTest::mousePress(w.view(), Qt::LeftButton, {}, corner - QPoint(3, 3));
    QVERIFY(!w.window.isDragging());
}

void ViewTest::rightClickOpensTheMenuAtThePointer() {
    ShownWindow w;
    QVERIFY(w.exposed);
    w.window.view().setZoom(2.5);
    w.window.view().scrollTo(QPoint(40, 30));
    const TPoint at = w.window.view().toCircuit(QPoint(150, 120));
    w.window.AddElement(pCLOCK, at);
    const QPoint pointer = w.window.view().toViewport(at) + QPoint(20, 20);
    QPoint menuAt;
    QStringList entries;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        menuAt = menu->pos();
        for (const QAction* action : menu->actions())
            entries << action->text();
        menu->close();
    });
    QTest::mousePress(w.view(), Qt::RightButton, {}, pointer);
    QCOMPARE(entries, QStringList({"Delete Gate", "Set Clk Rate", "Stop Watching", "Label..."}));
    // The menu opens within the zoom's rounding of the pointer.
    const QPoint distance = menuAt - w.view()->mapToGlobal(pointer);
    QVERIFY2(distance.manhattanLength() <= 6, qPrintable(QString::number(distance.x())));
}

// At 250% and scrolled: double-clicks wire the element under the pointer, and the rubber
// band runs from the pointer to the source's output pin.
void ViewTest::wiringWorksZoomed() {
    ShownWindow w;
    QVERIFY(w.exposed);
    w.window.view().setZoom(2.5);
    w.window.view().scrollTo(QPoint(75, 45));
    Primitive* source = w.window.AddElement(pSWITCH, w.window.view().toCircuit(QPoint(20, 40)));
    Primitive* light = w.window.AddElement(pLIGHT, w.window.view().toCircuit(QPoint(250, 200)));
    const QPoint onSource = w.window.view().toViewport(source->getPosition()) + QPoint(30, 30);
    const QPoint onLight = w.window.view().toViewport(light->getPosition()) + QPoint(40, 20);
    QTest::mouseDClick(w.view(), Qt::LeftButton, {}, onSource);
    QVERIFY(w.window.isLinking());
    // Level with the output pin, so that the band is a straight row of pixels.
    const QPoint pin = w.window.view().toViewport(source->getPosition() + TSize{32, 16});
    QTest::mouseMove(w.view(), pin + QPoint(150, 0));
    QCOMPARE(w.window.view().picture().pixel(pin + QPoint(75, 0)), qRgb(0, 0, 0));
    QTest::mouseDClick(w.view(), Qt::LeftButton, {}, onLight);
    QCOMPARE(light->getLink1(), source);
    QVERIFY(!w.window.isLinking());
}

// The same circuit in two windows, one zoomed, scrolled and repainted between steps,
// shows the same levels after every step.
void ViewTest::viewNeverChangesALevel() {
    Circuit circuit;
    fillRandomCircuit(circuit, 400, 11);
    ShownWindow plain;
    ShownWindow moved;
    QVERIFY(plain.load(circuit));
    QVERIFY(moved.load(circuit));
    for (int step = 0; step < 60; ++step) {
        moved.window.view().setZoom(step % 3 ? 2.5 : 0.25);
        moved.window.view().scrollTo(QPoint(step * 13 % 500, step * 7 % 400));
        moved.window.Repaint();
        plain.window.advance();
        moved.window.advance();
        for (std::size_t i = 0; i < circuit.size(); ++i)
            QCOMPARE(moved.window.circuit().at(i)->getOutput(),
                     plain.window.circuit().at(i)->getOutput());
    }
}

namespace {

// More items in a 420 x 340 view at 100% than are drawn within a frame.
bool loadCrowdedCircuit(ShownWindow& w) {
    Circuit circuit;
    fillRandomCircuit(circuit, 1500, 9, 320);
    for (std::size_t i = 0; i < circuit.size(); i += 7) {
        std::string label = "C";
        circuit.setLabel(circuit.at(i), label += std::to_string(i));
    }
    return w.load(circuit);
}

} // namespace

// The pixels where a lit light's icon alone would be drawn in the window's view and style
// and the picture shows anything else.
int hiddenPixelsOf(const Primitive& light, ShownWindow& w, const QImage& picture) {
    QImage alone(picture.size(), QImage::Format_RGB32);
    alone.setDevicePixelRatio(picture.devicePixelRatio());
    alone.fill(w.background());
    {
        QPainter painter(&alone);
        painter.setTransform(w.window.view().transform().painterTransform());
        QtPainterDC dc(painter, w.window.view().labelStyle(), w.window.view().drawingStyle());
        dc.DrawIcon(light.getPosition().x, light.getPosition().y, light.getIcon());
    }
    int hidden = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            hidden +=
                alone.pixel(x, y) != w.background() && alone.pixel(x, y) != picture.pixel(x, y);
    return hidden;
}

// Zoomed out, where wires cross the icons by the hundred, every lit light still shows whole,
// however many wires and gates come after it in circuit order (and would cover it drawn in
// that order); only another light may lie over it.
void ViewTest::aZoomedOutPictureShowsEveryLitLight() {
    ShownWindow w;
    QVERIFY(w.exposed);
    Circuit circuit;
    fillRandomCircuit(circuit, 4000, 21, 1500);
    QVERIFY(w.load(circuit));
    w.window.view().setZoom(0.25, QPoint(0, 0));
    for (int step = 0; step < 6; ++step)
        w.window.advance();
    QTRY_VERIFY(w.window.view().showsExactPicture());
    QCOMPARE(differingPixels(w.window.view().picture(), fullRedraw(w)), 0);
    std::vector<const Primitive*> lit;
    std::vector<TRect> lights;
    for (std::size_t i = 0; i < w.window.circuit().size(); ++i) {
        const Primitive* element = w.window.circuit().at(i);
        if (element->getID() != pLIGHT)
            continue;
        lights.emplace_back(element->getPosition(), TSize{kIconSize, kIconSize});
        if (element->getIcon().id() == kindOf(pLIGHT).activeIcon)
            lit.push_back(element);
    }
    QImage inCircuitOrder(w.window.view().picture().size(), QImage::Format_RGB32);
    inCircuitOrder.fill(w.background());
    {
        QPainter painter(&inCircuitOrder);
        painter.setTransform(w.window.view().transform().painterTransform());
        QtPainterDC dc(painter, w.window.view().labelStyle(), w.window.view().drawingStyle());
        displayAll(w.window.circuit(), dc);
    }
    int checked = 0;
    int coveredInCircuitOrder = 0;
    for (const Primitive* light : lit) {
        const TRect box(light->getPosition(), TSize{kIconSize, kIconSize});
        const bool alone = std::count_if(lights.begin(), lights.end(), [&box](const TRect& other) {
                               return other.left < box.right && box.left < other.right &&
                                      other.top < box.bottom && box.top < other.bottom;
                           }) == 1;
        if (!alone)
            continue;
        ++checked;
        QCOMPARE(hiddenPixelsOf(*light, w, w.window.view().picture()), 0);
        coveredInCircuitOrder += hiddenPixelsOf(*light, w, inCircuitOrder) > 0;
    }
    QVERIFY(checked >= 5);
    QVERIFY(coveredInCircuitOrder > 0);
}

void ViewTest::crowdedViewIsDrawnInTheBackground_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("stepsMeanwhile");
    QTest::newRow("100%") << 1.0 << 0;
    QTest::newRow("100%, running meanwhile") << 1.0 << 7;
    QTest::newRow("50%, running meanwhile") << 0.5 << 5;
    QTest::newRow("25%, running meanwhile") << 0.25 << 6;
    QTest::newRow("150% in vectors, running meanwhile") << 1.5 << 3;
}

// The moved view waits for its drawing, which comes through the event loop; once it is
// shown, with the steps taken meanwhile drawn over it, the picture is a full redraw, and
// stays one at every step.
void ViewTest::crowdedViewIsDrawnInTheBackground() {
    QFETCH(double, zoom);
    QFETCH(int, stepsMeanwhile);
    ShownWindow w;
    QVERIFY(w.exposed);
    QVERIFY(loadCrowdedCircuit(w));
    w.window.view().setZoom(zoom, QPoint(0, 0));
    w.window.view().scrollTo(QPoint(21, 17));
    QVERIFY(!w.window.view().showsExactPicture());
    for (int step = 0; step < stepsMeanwhile; ++step)
        w.window.advance();
    QTRY_VERIFY(w.window.view().showsExactPicture());
    QVERIFY(!w.window.view().drawingStyle().antialiased);
    expectEveryStepIsAFullRedraw(w);
}

// Until the drawing comes, the picture is the last one moved with the view: what was at a
// viewport point is now where the scroll moved it.
void ViewTest::crowdedViewShowsItsPictureMovedMeanwhile() {
    ShownWindow w;
    QVERIFY(w.exposed);
    QVERIFY(loadCrowdedCircuit(w));
    QTRY_VERIFY(w.window.view().showsExactPicture());
    const QImage before = w.window.view().picture().copy();
    const QPoint shift(37, 23);
    w.window.view().scrollTo(w.window.view().scrollOffset() + shift);
    QVERIFY(!w.window.view().showsExactPicture());
    // Painted moved while it waits, as the picture drawing goes on from.
    const QImage shown = shownInViewport(w);
    const QImage& moved = w.window.view().picture();
    QCOMPARE(shown.size(), moved.size());
    QCOMPARE(differingPixels(shown, moved), 0);
    const QRect kept = before.rect().translated(-shift).intersected(moved.rect());
    int differing = 0;
    for (int y = kept.top(); y <= kept.bottom(); ++y)
        for (int x = kept.left(); x <= kept.right(); ++x)
            differing += moved.pixel(x, y) != before.pixel(QPoint(x, y) + shift);
    QCOMPARE(differing, 0);
    QTRY_VERIFY(w.window.view().showsExactPicture());
    QCOMPARE(differingPixels(w.window.view().picture(), fullRedraw(w)), 0);
}

// An edit draws the view at once; the drawing started before it is never shown.
void ViewTest::anEditWhileDrawingInTheBackgroundLeavesNoStalePicture() {
    ShownWindow w;
    QVERIFY(w.exposed);
    QVERIFY(loadCrowdedCircuit(w));
    w.window.view().scrollTo(QPoint(40, 30));
    QVERIFY(!w.window.view().showsExactPicture());
    Primitive* element = w.window.circuit().at(0);
    w.window.moveElement(element, element->getPosition() + TSize{60, 45});
    QVERIFY(w.window.view().showsExactPicture());
    QCOMPARE(differingPixels(w.window.view().picture(), fullRedraw(w)), 0);
    // Long enough for the drawing under way to end; it must not replace the picture.
    QTest::qWait(500);
    QCOMPARE(differingPixels(w.window.view().picture(), fullRedraw(w)), 0);
    w.window.advance();
    QCOMPARE(differingPixels(w.window.view().picture(), fullRedraw(w)), 0);
}

// Until the zoomed-out view's drawing comes, the picture before fills only part of the view;
// the rest is the background, never what an earlier picture left there.
void ViewTest::aPictureZoomedOutMeanwhileHasNothingStaleAroundIt() {
    ShownWindow w;
    QVERIFY(w.exposed);
    QVERIFY(loadCrowdedCircuit(w));
    CircuitView& view = w.window.view();
    // A picture moved before leaves the circuit's pixels in the image moved through.
    view.scrollTo(QPoint(21, 17));
    QTRY_VERIFY(view.showsExactPicture());
    view.setZoom(0.5, QPoint(0, 0));
    QVERIFY(!view.showsExactPicture());
    const QImage shown = shownInViewport(w);
    const QImage& moved = view.picture();
    QCOMPARE(differingPixels(shown, moved), 0);
    const QRgb background =
        w.window.viewport()->palette().color(w.window.viewport()->backgroundRole()).rgb();
    int stale = 0;
    for (int y = 0; y < moved.height(); ++y)
        for (int x = 0; x < moved.width(); ++x)
            stale += (x > moved.width() / 2 || y > moved.height() / 2) &&
                     moved.pixel(x, y) != background;
    QCOMPARE(stale, 0);
    QTRY_VERIFY(view.showsExactPicture());
    QCOMPARE(differingPixels(view.picture(), fullRedraw(w)), 0);
}

void ViewTest::aCrowdedViewMovedBackToIsShownAtOnce_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("stepsAway");
    QTest::addColumn<bool>("editedAway");
    QTest::addColumn<bool>("selectedAway");
    QTest::newRow("paused") << 1.0 << 0 << false << false;
    QTest::newRow("stepped while away") << 1.0 << 6 << false << false;
    QTest::newRow("edited while away") << 1.0 << 0 << true << false;
    QTest::newRow("selected while away") << 1.0 << 2 << false << true;
    QTest::newRow("150% in vectors, stepped while away") << 1.5 << 6 << false << false;
}

// The picture of a crowded view is kept when the view moves on, and moving back shows it at
// once, with the steps taken meanwhile drawn over it, even when the views between fill the
// pictures kept; an edit meanwhile makes it useless, and a selection meanwhile shows on it.
void ViewTest::aCrowdedViewMovedBackToIsShownAtOnce() {
    QFETCH(double, zoom);
    QFETCH(int, stepsAway);
    QFETCH(bool, editedAway);
    QFETCH(bool, selectedAway);
    ShownWindow w;
    QVERIFY(w.exposed);
    QVERIFY(loadCrowdedCircuit(w));
    CircuitView& view = w.window.view();
    view.setZoom(zoom, QPoint(0, 0));
    const QPoint start(21, 17);
    view.scrollTo(start);
    QTRY_VERIFY(view.showsExactPicture());
    w.window.advance();
    QTRY_VERIFY(view.showsExactPicture());
    // As many views between as pictures are kept, each kept in turn.
    for (const QPoint away : {QPoint(61, 37), QPoint(101, 57)}) {
        view.scrollTo(away);
        QVERIFY(!view.showsExactPicture());
        // A step waits for the map, which a picture is kept with.
        w.window.advance();
        QTRY_VERIFY(view.showsExactPicture());
    }
    for (int step = 0; step < stepsAway; ++step)
        w.window.advance();
    if (editedAway) {
        Primitive* element = w.window.circuit().at(0);
        w.window.moveElement(element, element->getPosition() + TSize{60, 45});
    }
    if (selectedAway)
        w.window.select({w.window.circuit().at(0), w.window.circuit().at(9)});
    view.scrollTo(start);
    QCOMPARE(view.showsExactPicture(), !editedAway);
    QTRY_VERIFY(view.showsExactPicture());
    QCOMPARE(differingPixels(view.picture(), fullRedrawWithMarks(w)), 0);
    expectEveryStepIsAFullRedraw(w);
}

void ViewTest::farElementsCanBeScrolledToAndDragged_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("which");
    QTest::newRow("(5000, 3000) at 100%") << 1.0 << 0;
    QTest::newRow("(32000, 32000) at 100%") << 1.0 << 1;
    QTest::newRow("(5000, 3000) at 250%") << 2.5 << 0;
    QTest::newRow("(32000, 32000) at 250%") << 2.5 << 1;
}

// Scrolled to with the scroll bars as a user would, the element shows where the pointer
// finds it, and a drag moves it.
void ViewTest::farElementsCanBeScrolledToAndDragged() {
    QFETCH(double, zoom);
    QFETCH(int, which);
    ShownWindow w;
    QVERIFY(w.exposed);
    QVERIFY(w.loadText(fileWith({{pSWITCH, TPoint(5000, 3000)}, {pLIGHT, TPoint(32000, 32000)}})));
    w.window.view().setZoom(zoom);
    Primitive* element = w.window.circuit().at(which);
    const TPoint at = element->getPosition();
    const QPoint wanted(static_cast<int>(at.x * zoom) - 100, static_cast<int>(at.y * zoom) - 80);
    w.window.horizontalScrollBar()->setValue(wanted.x());
    w.window.verticalScrollBar()->setValue(wanted.y());
    QCOMPARE(w.window.view().scrollOffset(), wanted);
    const QPoint corner = w.window.view().toViewport(at);
    QCOMPARE(corner, QPoint(100, 80));
    const QImage icon = zoom == 1.0 ? iconOverWhite(element->getIcon().id())
                                    : iconDrawnAt(element->getIcon().id(), zoom);
    const QRect middle(QPoint(8, 8) * zoom, QSize(16, 16) * zoom);
    QCOMPARE(w.window.view().picture().copy(middle.translated(corner)), icon.copy(middle));

    QTest::mousePress(w.view(), Qt::LeftButton, {}, corner + QPoint(5, 5));
    QTest::mouseMove(w.view(), QPoint(200, 150));
    QTest::mouseRelease(w.view(), Qt::LeftButton, {}, QPoint(200, 150));
    QCOMPARE(element->getPosition(), w.window.view().toCircuit(QPoint(200, 150)));
    QVERIFY(w.window.isModified());
}

// The range holds the bounding box of every element, those left of and above the origin
// too, and one viewport more on each side.
void ViewTest::scrollRangeCoversTheLoadedCircuit() {
    ShownWindow w;
    QVERIFY(w.exposed);
    QVERIFY(w.loadText(fileWith({{pAND, TPoint(-200, -100)}, {pOR, TPoint(5000, 3000)}})));
    const QSize page = w.view()->size();
    QCOMPARE(w.window.horizontalScrollBar()->minimum(), -200 - page.width());
    QCOMPARE(w.window.horizontalScrollBar()->maximum(), 5032);
    QCOMPARE(w.window.verticalScrollBar()->minimum(), -100 - page.height());
    QCOMPARE(w.window.verticalScrollBar()->maximum(), 3032);

    w.window.view().setZoom(2.5, QPoint(0, 0));
    QCOMPARE(w.window.horizontalScrollBar()->maximum(), 5032 * 5 / 2);
    QCOMPARE(w.window.verticalScrollBar()->minimum(), -250 - page.height());

    // An empty window scrolls over the least range.
    ShownWindow empty;
    QCOMPARE(empty.window.horizontalScrollBar()->maximum(), CircuitView::kScrollRange);
    QCOMPARE(empty.window.verticalScrollBar()->maximum(), CircuitView::kScrollRange);
}

void ViewTest::scrollRangeGrowsWithAddedElements() {
    ShownWindow w;
    QVERIFY(w.exposed);
    w.window.AddElement(pNOT, TPoint(7000, 20));
    QCOMPARE(w.window.horizontalScrollBar()->maximum(), 7032);
    QCOMPARE(w.window.verticalScrollBar()->maximum(), CircuitView::kScrollRange);
    w.window.AddElement(pNOT, TPoint(-900, -800));
    QCOMPARE(w.window.horizontalScrollBar()->minimum(), -900 - w.view()->width());
    QCOMPARE(w.window.verticalScrollBar()->minimum(), -800 - w.view()->height());
}

// With the view at the origin, undoing the Add of a far element shrinks the range back;
// redoing it grows the range again.
void ViewTest::scrollRangeFollowsUndoAndRedo() {
    ShownWindow w;
    QVERIFY(w.exposed);
    w.window.AddElement(pNOT, TPoint(7000, 20));
    QCOMPARE(w.window.horizontalScrollBar()->maximum(), 7032);
    w.window.undo();
    QCOMPARE(w.window.circuit().size(), std::size_t(0));
    QCOMPARE(w.window.horizontalScrollBar()->maximum(), CircuitView::kScrollRange);
    w.window.redo();
    QCOMPARE(w.window.horizontalScrollBar()->maximum(), 7032);
}

// Held past the right edge, the view scrolls along and the element moves with it, beyond
// where the range first ended; the same above the top edge, into negative coordinates.
void ViewTest::draggingToTheEdgeScrollsAndGrowsTheRange() {
    ShownWindow w;
    QVERIFY(w.exposed);
    Primitive* gate = w.window.AddElement(pAND, TPoint(100, 100));
    const int firstMaximum = w.window.horizontalScrollBar()->maximum();
    QTest::mousePress(w.view(), Qt::LeftButton, {}, QPoint(105, 105));
    const QPoint pastRight(w.view()->width() + 20, 105);
    QTest::mouseMove(w.view(), pastRight);
    QTRY_VERIFY(gate->getPosition().x > firstMaximum + 200);
    QVERIFY(w.window.horizontalScrollBar()->maximum() > firstMaximum + 200);
    QCOMPARE(gate->getPosition(), w.window.view().toCircuit(pastRight));

    const QPoint aboveTop(200, -30);
    QTest::mouseMove(w.view(), aboveTop);
    QTRY_VERIFY(gate->getPosition().y < -300);
    QVERIFY(w.window.verticalScrollBar()->minimum() < -300);
    QTest::mouseRelease(w.view(), Qt::LeftButton, {}, QPoint(200, 100));
    const TPoint dropped = gate->getPosition();
    QTest::qWait(100);
    QCOMPARE(gate->getPosition(), dropped);
    // What the view shows now is the element where it was dropped.
    QCOMPARE(w.window.circuit().find(w.window.view().toCircuit(QPoint(205, 105))), gate);
}

void ViewTest::keysScrollByLinesAndPages() {
    ShownWindow w;
    QVERIFY(w.exposed);
    QVERIFY(w.loadText(fileWith({{pAND, TPoint(3000, 3000)}})));
    w.window.setFocus();
    QTest::keyClick(&w.window, Qt::Key_Right);
    QTest::keyClick(&w.window, Qt::Key_Down);
    QCOMPARE(w.window.view().scrollOffset(), QPoint(16, 16));
    QTest::keyClick(&w.window, Qt::Key_PageDown);
    QCOMPARE(w.window.view().scrollOffset().y(), 16 + w.view()->height());
    // The picture follows: the view's top-left pixel is the circuit's point there.
    QCOMPARE(w.window.view().toCircuit(QPoint(0, 0)),
             TPoint::fromInts(16, 16 + w.view()->height()));
}

void ViewTest::ctrlWheelZoomsAboutThePointer() {
    ShownWindow w;
    QVERIFY(w.exposed);
    const QPoint pointer(150, 90);
    const TPoint under = w.window.view().toCircuit(pointer);
    const auto turn = [&](int delta) {
        QWheelEvent event(pointer, w.view()->mapToGlobal(pointer), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.view(), &event);
    };
    turn(120);
    QCOMPARE(w.window.view().zoom(), 1.25);
    turn(240);
    QCOMPARE(w.window.view().zoom(), 2.0);
    QCOMPARE(w.window.view().toCircuit(pointer), under);
    turn(-120);
    QCOMPARE(w.window.view().zoom(), 1.5);
    QCOMPARE(w.window.view().toCircuit(pointer), under);

    // Without Ctrl the wheel scrolls.
    const int before = w.window.verticalScrollBar()->value();
    QWheelEvent plain(pointer, w.view()->mapToGlobal(pointer), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.view(), &plain);
    QVERIFY(w.window.verticalScrollBar()->value() > before);
    QCOMPARE(w.window.view().zoom(), 1.5);
}

void ViewTest::zoomStaysWithinItsBounds() {
    ShownWindow w;
    for (int i = 0; i < 20; ++i)
        w.window.zoomIn();
    QCOMPARE(w.window.view().zoom(), 4.0);
    for (int i = 0; i < 20; ++i)
        w.window.zoomOut();
    QCOMPARE(w.window.view().zoom(), 0.25);
    w.window.view().setZoom(100);
    QCOMPARE(w.window.view().zoom(), 4.0);
    w.window.view().setZoom(0.01);
    QCOMPARE(w.window.view().zoom(), 0.25);
}

void ViewTest::fitCircuitShowsEveryElement_data() {
    QTest::addColumn<QList<TPoint>>("positions");
    QTest::addColumn<bool>("belowTheZoomKeys");
    QTest::newRow("either side of the origin")
        << QList<TPoint>{{-300, 200}, {900, -50}, {400, 700}} << false;
    QTest::newRow("corners of the coordinate range")
        << QList<TPoint>{{-32768, -32768}, {32000, 32000}, {-32768, 32000}} << true;
}

// Fitted, every element shows whole, inside the margin; a circuit too large for 25% is
// shown smaller still. Home then brings its top-left corner to the viewport's.
void ViewTest::fitCircuitShowsEveryElement() {
    QFETCH(QList<TPoint>, positions);
    QFETCH(bool, belowTheZoomKeys);
    ShownWindow w;
    QVERIFY(w.exposed);
    QVERIFY(
        w.loadText(fileWith({{pAND, positions[0]}, {pOR, positions[1]}, {pLIGHT, positions[2]}})));
    w.window.fitCircuit();
    QVERIFY(w.window.view().zoom() < 1.0);
    QCOMPARE(w.window.view().zoom() < ViewTransform::kMinZoom, belowTheZoomKeys);
    const int margin = CircuitView::kFitMargin;
    const QRect inside = w.view()->rect().adjusted(margin - 1, margin - 1, 1 - margin, 1 - margin);
    for (const TPoint at : positions) {
        QVERIFY(inside.contains(w.window.view().toViewport(at)));
        QVERIFY(inside.contains(w.window.view().toViewport(at + TSize{31, 31})));
    }

    w.window.view().scrollTo(w.window.view().scrollOffset() + QPoint(333, 222));
    QTest::keyClick(w.view(), Qt::Key_Home);
    const TPoint topLeft(std::min({positions[0].x, positions[1].x, positions[2].x}),
                         std::min({positions[0].y, positions[1].y, positions[2].y}));
    QCOMPARE(w.window.view().toViewport(topLeft), QPoint(margin, margin));
}

void ViewTest::smallCircuitIsFittedAtMost400() {
    ShownWindow small;
    QVERIFY(small.exposed);
    small.window.AddElement(pNOT, TPoint(50, 50));
    small.window.fitCircuit();
    QCOMPARE(small.window.view().zoom(), 4.0);
    QVERIFY(small.view()->rect().contains(small.window.view().toViewport(TPoint(50, 50))));
}

void ViewTest::zoomedIconsAreDrawnFromTheirVectors_data() {
    QTest::addColumn<int>("factor");
    QTest::newRow("200%") << 2;
    QTest::newRow("400%") << 4;
}

// Zoomed in, an icon is its vector drawing at that size, antialiased: not its bitmap with
// each pixel grown to a square.
void ViewTest::zoomedIconsAreDrawnFromTheirVectors() {
    QFETCH(int, factor);
    ShownWindow w;
    QVERIFY(w.exposed);
    w.window.AddElement(pLIGHT, TPoint(10, 10));
    w.window.view().setZoom(factor, QPoint(0, 0));
    w.window.view().scrollTo(QPoint(0, 0));
    const QImage shown =
        w.window.view().picture().copy(QRect(QPoint(10, 10) * factor, QSize(32, 32) * factor));
    QCOMPARE(shown, iconDrawnAt(IDI_LIGHTOFF, factor, w.background()));
    const QImage blocky = iconOverWhite(IDI_LIGHTOFF)
                              .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QVERIFY(shown != blocky);
}

void ViewTest::eachWindowHasItsOwnZoom() {
    ShownWindow first;
    ShownWindow second;
    first.window.zoomIn();
    QCOMPARE(first.window.view().zoom(), 1.25);
    QCOMPARE(second.window.view().zoom(), 1.0);
}

QTEST_MAIN(ViewTest)
#include "ViewTest.moc"
