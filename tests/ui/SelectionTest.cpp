// Selecting in a circuit window, and the gestures added around the old ones: moving a
// selection, toggling a switch by a click, placing from the palette, nudging with the
// arrow keys and the mark on the input a wire would reach.
#define QTEST_QPA_MOUSE_HANDLING

#include "model/ElementKinds.h"
#include "tests/support/EditedWindow.h"

#include <QRubberBand>
#include <QSignalSpy>
#include <QTest>

namespace {

const QRgb kFrame = qRgb(0, 0, 160);
const QRgb kPinMark = qRgb(255, 140, 0);

std::vector<const Primitive*> selectedOf(const TVexaChild& window) {
    std::vector<const Primitive*> elements;
    for (Primitive* element : window.selection().inOrder(window.circuit()))
        elements.push_back(element);
    return elements;
}

using Elements = std::vector<const Primitive*>;

// Three gates spread over the view: a and b near its top, c lower down on the right.
struct ThreeGates {
    explicit ThreeGates(EditedWindow& w)
        : a(w.add(pAND, 40, 40)), b(w.add(pOR, 140, 60)), c(w.add(pNOT, 240, 200)) {}
    Primitive* a;
    Primitive* b;
    Primitive* c;
};

} // namespace

class SelectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() {
        QTest::addColumn<QPoint>("scroll");
        QTest::newRow("view at the origin") << QPoint(0, 0);
        QTest::newRow("view scrolled") << QPoint(110, 40);
    }

    void clicksSelectAndModifiedClicksToggle() {
        EditedWindow w;
        QVERIFY(w.exposed);
        const auto [a, b, c] = ThreeGates(w);

        w.click(EditedWindow::on(a, 5, 5));
        QCOMPARE(selectedOf(w.window), Elements({a}));
        w.click(EditedWindow::on(b, 5, 5));
        QCOMPARE(selectedOf(w.window), Elements({b}));
        QTest::mouseClick(w.view(), Qt::LeftButton, Qt::ShiftModifier,
                          w.onViewport(EditedWindow::on(c, 5, 5)));
        QTest::mouseClick(w.view(), Qt::LeftButton, Qt::ControlModifier,
                          w.onViewport(EditedWindow::on(a, 5, 5)));
        QCOMPARE(selectedOf(w.window), Elements({a, b, c}));
        QTest::mouseClick(w.view(), Qt::LeftButton, Qt::ControlModifier,
                          w.onViewport(EditedWindow::on(b, 5, 5)));
        QCOMPARE(selectedOf(w.window), Elements({a, c}));
        // A modified click moves nothing.
        QCOMPARE(a->getPosition(), w.inView(40, 40));

        w.click(w.inView(100, 300));
        QVERIFY(w.window.selection().isEmpty());
        w.window.selectAll();
        QCOMPARE(selectedOf(w.window), Elements({a, b, c}));
        QVERIFY(!w.edited());
    }

    void selectedElementsShowADashedFrame() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* a = w.add(pAND, 40, 40);
        Primitive* b = w.add(pOR, 140, 40);
        const TPoint corner = EditedWindow::on(a, -2, -2);
        const QImage icon =
            w.window.view().picture().copy(QRect(w.onViewport(a->getPosition()), QSize(32, 32)));
        QCOMPARE(w.pixel(corner), w.background());
        w.click(EditedWindow::on(a, 5, 5));
        QCOMPARE(w.pixel(corner), kFrame);
        QCOMPARE(w.pixel(EditedWindow::on(a, 33, 33)), kFrame);
        QCOMPARE(w.pixel(EditedWindow::on(b, -2, -2)), w.background());
        // Dashed: some pixels of the top edge are left out.
        int framePixels = 0;
        for (int x = -2; x < 34; ++x)
            framePixels += w.pixel(EditedWindow::on(a, x, -2)) == kFrame;
        QVERIFY(framePixels > 10 && framePixels < 36);
        // The icon itself is untouched.
        QCOMPARE(
            w.window.view().picture().copy(QRect(w.onViewport(a->getPosition()), QSize(32, 32))),
            icon);
        w.click(w.inView(300, 300));
        QCOMPARE(w.pixel(corner), w.background());
    }

    void rubberBandSelectsWhatItTouches() {
        EditedWindow w;
        QVERIFY(w.exposed);
        const auto [a, b, c] = ThreeGates(w);
        w.press(w.inView(20, 20));
        w.move(w.inView(100, 70));
        QCOMPARE(selectedOf(w.window), Elements({a}));
        auto* band = w.view()->findChild<QRubberBand*>();
        QVERIFY(band && band->isVisible());
        QCOMPARE(band->geometry(), QRect(QPoint(20, 20), QPoint(100, 70)));
        // Touching one pixel of an icon is enough.
        w.move(w.inView(140, 60));
        w.release(w.inView(140, 60));
        QCOMPARE(selectedOf(w.window), Elements({a, b}));
        QVERIFY(!band->isVisible());
        QVERIFY(!w.edited());

        // With Shift the band adds to the selection; dragged right to left as well.
        QTest::mousePress(w.view(), Qt::LeftButton, Qt::ShiftModifier,
                          w.onViewport(w.inView(300, 250)));
        w.move(w.inView(250, 210));
        w.release(w.inView(250, 210));
        QCOMPARE(selectedOf(w.window), Elements({a, b, c}));
    }

    // The grabbed element's corner goes to the pointer, the others keep their places
    // around it, and the whole move is one edit.
    void draggingASelectedElementMovesTheSelection() {
        EditedWindow w;
        QVERIFY(w.exposed);
        const auto [a, b, c] = ThreeGates(w);
        w.window.select({a, b});
        w.press(EditedWindow::on(b, 10, 10));
        w.move(w.inView(200, 100));
        w.move(w.inView(210, 130));
        w.release(w.inView(210, 130));
        QCOMPARE(b->getPosition(), w.inView(210, 130));
        QCOMPARE(a->getPosition(), w.inView(110, 110));
        QCOMPARE(c->getPosition(), w.inView(240, 200));
        QCOMPARE(w.window.undoStack().undoText(), QStringLiteral("Move"));
        QCOMPARE(selectedOf(w.window), Elements({a, b}));

        // An element outside the selection is dragged alone, as ever, and selected.
        w.drag(EditedWindow::on(c, 3, 3), w.inView(300, 40));
        QCOMPARE(c->getPosition(), w.inView(300, 40));
        QCOMPARE(a->getPosition(), w.inView(110, 110));
        QCOMPARE(selectedOf(w.window), Elements({c}));
    }

    void clickOnASwitchTogglesItButADragOrDoubleClickDoesNot() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* toggle = w.add(pSWITCH, 60, 60);
        Primitive* light = w.add(pLIGHT, 200, 60);
        w.window.linkElements(toggle, light, Input::One);
        w.setUpDone();

        // At once, without waiting out the double-click time.
        w.click(EditedWindow::on(toggle, 10, 10));
        QCOMPARE(toggle->getOutput(), Level(1));
        // The lights settle after a toggle.
        QCOMPARE(light->getOutput(), Level(1));
        // A toggle is simulation, not an edit.
        QVERIFY(!w.edited());
        QVERIFY(!w.window.undoStack().canUndo() ||
                w.window.undoStack().undoText() != QStringLiteral("Change Switch"));

        w.drag(EditedWindow::on(toggle, 10, 10), w.inView(80, 150));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QCOMPARE(toggle->getOutput(), Level(1));

        // The double-click's first click toggles, the second takes it back.
        w.doubleClick(EditedWindow::on(toggle, 10, 10));
        QVERIFY(w.window.isLinking());
        QCOMPARE(toggle->getOutput(), Level(1));
        QCOMPARE(light->getOutput(), Level(1));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QCOMPARE(toggle->getOutput(), Level(1));
    }

    void wiringMarksTheInputADoubleClickWouldReach_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("input"); // 0: none
        QTest::addColumn<int>("pinRow");
        QTest::newRow("AND upper half") << int(pAND) << 4 << 1 << 9;
        QTest::newRow("AND lower half") << int(pAND) << 20 << 2 << 21;
        QTest::newRow("OR last upper row") << int(pOR) << 15 << 1 << 9;
        QTest::newRow("XOR upper half") << int(pXOR) << 4 << 1 << 9;
        QTest::newRow("NAND lower half") << int(pNAND) << 20 << 2 << 21;
        QTest::newRow("NOR first lower row") << int(pNOR) << 16 << 2 << 21;
        QTest::newRow("XNOR last upper row") << int(pXNOR) << 15 << 1 << 9;
        QTest::newRow("NOT lower half") << int(pNOT) << 28 << 1 << 16;
        QTest::newRow("LIGHT upper half") << int(pLIGHT) << 2 << 1 << 16;
        QTest::newRow("HIGH") << int(pHIGH) << 5 << 0 << 0;
        QTest::newRow("SWITCH") << int(pSWITCH) << 25 << 0 << 0;
        QTest::newRow("CLOCK") << int(pCLOCK) << 5 << 0 << 0;
    }

    void wiringMarksTheInputADoubleClickWouldReach() {
        QFETCH(int, kind);
        QFETCH(int, row);
        QFETCH(int, input);
        QFETCH(int, pinRow);
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* source = w.add(pHIGH, 30, 250);
        Primitive* target = w.add(primID(kind), 220, 100);
        w.doubleClick(EditedWindow::on(source, 5, 5));
        w.move(w.inView(150, 30));
        QVERIFY(!w.window.gestures().pinUnderPointer());
        w.move(EditedWindow::on(target, 12, row));
        const auto pin = w.window.gestures().pinUnderPointer();
        const TPoint ring = EditedWindow::on(target, -4, input ? pinRow : 9);
        if (input == 0) {
            QVERIFY(!pin);
            QVERIFY(w.pixel(ring) != kPinMark);
            QVERIFY(w.pixel(EditedWindow::on(target, -4, 21)) != kPinMark);
            return;
        }
        QVERIFY(pin);
        QCOMPARE(pin->element, target);
        QCOMPARE(int(pin->input), input);
        QCOMPARE(w.pixel(ring), kPinMark);
        // The mark says what the double-click does.
        w.doubleClick(EditedWindow::on(target, 12, row));
        QCOMPARE(input == 1 ? target->getLink1() : target->getLink2(), source);
        QVERIFY(!w.window.gestures().pinUnderPointer());
    }

    void paletteKindIsPlacedAtTheClick() {
        EditedWindow w;
        QVERIFY(w.exposed);
        QSignalSpy ended(&w.window, &TVexaChild::placingEnded);
        w.window.setPlacing(pCLOCK);
        QCOMPARE(w.view()->cursor().shape(), Qt::CrossCursor);
        w.click(w.inView(123, 87));
        QCOMPARE(w.window.circuit().size(), std::size_t(1));
        QCOMPARE(w.window.circuit().at(0)->getID(), pCLOCK);
        QCOMPARE(w.window.circuit().at(0)->getPosition(), w.inView(123, 87));
        QCOMPARE(ended.count(), 1);
        QCOMPARE(w.window.placingKind(), std::nullopt);
        QCOMPARE(w.view()->cursor().shape(), Qt::ArrowCursor);
        // The next click is an ordinary one again, and the second half of a double-click
        // that placed a part starts no wire.
        w.window.setPlacing(pNOT);
        w.doubleClick(w.inView(200, 150));
        QCOMPARE(w.window.circuit().size(), std::size_t(2));
        QVERIFY(!w.window.isLinking());
        w.click(w.inView(300, 250));
        QCOMPARE(w.window.circuit().size(), std::size_t(2));
    }

    void escapeOrARightClickCancelsPlacing() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* gate = w.add(pAND, 40, 40);
        QSignalSpy ended(&w.window, &TVexaChild::placingEnded);
        w.window.setPlacing(pOR);
        QTest::keyClick(w.view(), Qt::Key_Escape);
        QCOMPARE(w.window.placingKind(), std::nullopt);
        w.window.setPlacing(pOR);
        // On an element, too, the right click only cancels: no menu comes up.
        QCOMPARE(w.chooseFromMenu(EditedWindow::on(gate, 5, 5), QString()), std::nullopt);
        QCOMPARE(w.window.placingKind(), std::nullopt);
        QCOMPARE(ended.count(), 2);
        w.click(w.inView(200, 200));
        QCOMPARE(w.window.circuit().size(), std::size_t(1));
        // Escape abandons a wire as well.
        w.doubleClick(EditedWindow::on(gate, 5, 5));
        QVERIFY(w.window.isLinking());
        QTest::keyClick(w.view(), Qt::Key_Escape);
        QVERIFY(!w.window.isLinking());
        QVERIFY(!w.edited());
    }

    void addPutsTheElementAtTheTopLeftOfTheView() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* first = w.window.AddElement(pAND);
        Primitive* second = w.window.AddElement(pOR);
        QCOMPARE(first->getPosition(), w.inView(0, 0));
        QCOMPARE(second->getPosition(), w.inView(0, 0));
    }

    void arrowKeysNudgeTheSelectionOrScroll() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* a = w.add(pAND, 40, 40);
        Primitive* b = w.add(pOR, 140, 60);
        const QPoint scrolled = w.window.view().scrollOffset();
        w.window.select({a, b});
        QTest::keyClick(w.view(), Qt::Key_Right);
        QTest::keyClick(w.view(), Qt::Key_Down);
        QTest::keyClick(w.view(), Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(w.view(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(a->getPosition(), w.inView(40 + 1 - 10, 40 + 1 - 10));
        QCOMPARE(b->getPosition(), w.inView(140 - 9, 60 - 9));
        QCOMPARE(w.window.undoStack().undoText(), QStringLiteral("Nudge"));
        w.window.undo();
        // Nudges in a row undo as one.
        QCOMPARE(a->getPosition(), w.inView(40, 40));
        QCOMPARE(w.window.view().scrollOffset(), scrolled);

        const TPoint home = a->getPosition();
        w.click(w.inView(300, 300));
        QTest::keyClick(w.view(), Qt::Key_Down);
        QCOMPARE(a->getPosition(), home);
        QVERIFY(w.window.view().scrollOffset() != scrolled ||
                scrolled.y() == CircuitView::kScrollRange);
    }

    // An undo takes out elements that gestures, the selection and a pending click name.
    void undoForgetsElementsThatLeaveTheCircuit() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* toggle = w.window.AddElement(pSWITCH, w.inView(60, 60));
        w.click(EditedWindow::on(toggle, 5, 5));
        QCOMPARE(selectedOf(w.window), Elements({toggle}));
        QCOMPARE(toggle->getOutput(), Level(1));
        w.window.undo();
        QVERIFY(w.window.circuit().empty());
        QVERIFY(w.window.selection().isEmpty());
        QCOMPARE(w.window.gestures().element(), nullptr);
        // A double-click where the switch was cannot take its click back.
        w.window.EvLButtonDblClk(EditedWindow::on(toggle, 5, 5));
        w.window.redo();
        QCOMPARE(toggle->getOutput(), Level(1));
    }
};

QTEST_MAIN(SelectionTest)
#include "SelectionTest.moc"
