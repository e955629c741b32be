// The gestures of a circuit window driven without a window: a fake host records what
// they ask of it, and a real circuit and undo stack show what they changed.

#include "model/Switch.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/RecordingDC.h"
#include "ui/CircuitGestures.h"
#include "ui/EditCommands.h"

#include <QApplication>
#include <QUndoStack>
#include <QtTest>

namespace {

// Maps circuit points to the viewport as a view scrolled to (100, 50) at 100% does.
const QPoint kScroll(100, 50);

class FakeHost final : public GestureHost {
public:
    Circuit circuit;
    Selection selected;
    QUndoStack edits;
    RecordingDC drawn;
    int editStateAnnouncements = 0;
    bool pointerHeld = false;
    std::optional<QRect> band;
    std::vector<bool> placingChanges;
    std::vector<std::pair<primID, TPoint>> placed;
    std::vector<Primitive*> toggled;
    std::optional<TPoint> menuAt;
    // The elements each move of a drag showed moved.
    std::vector<std::vector<const Primitive*>> shownMoves;

    Circuit& circuitToEdit() override { return circuit; }
    Selection& selectionToEdit() override { return selected; }
    void push(std::unique_ptr<QUndoCommand> edit) override { edits.push(edit.release()); }
    void place(primID kind, TPoint at) override { placed.emplace_back(kind, at); }
    void toggleSwitch(Primitive* element) override { toggled.push_back(element); }
    // A repaint erases whatever was drawn over the picture.
    void repaintCircuit() override { drawn.calls.clear(); }
    void showMoved(std::span<const Primitive* const> moved) override {
        shownMoves.emplace_back(moved.begin(), moved.end());
        drawn.calls.clear();
    }
    // So does showing the marks anew.
    void showMarks() override { drawn.calls.clear(); }
    void drawOver(const std::function<void(TDC&)>& drawing) override { drawing(drawn); }
    void drawOverElements(std::span<const Primitive* const>,
                          const std::function<void(TDC&)>& drawing) override {
        drawing(drawn);
    }
    void announceEditState() override { ++editStateAnnouncements; }
    QPoint toViewport(TPoint point) const override { return QPoint(point.x, point.y) - kScroll; }
    void showBand(QRect area) override { band = area; }
    void hideBand() override { band.reset(); }
    void holdPointer() override { pointerHeld = true; }
    void letPointerGo() override { pointerHeld = false; }
    void placingChanged(bool placing) override { placingChanges.push_back(placing); }
    void showElementMenu(TPoint at) override { menuAt = at; }
};

struct Fixture {
    FakeHost host;
    CircuitGestures gestures{host};

    Primitive* add(primID kind, TPoint at) { return addAt(host.circuit, kind, at); }
    void click(TPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        gestures.press(at, Qt::LeftButton, modifiers);
        gestures.EvLButtonUp(at);
    }
    // As the windowing system sends one: press, release, double-click, release.
    void doubleClick(TPoint at) {
        click(at);
        gestures.doubleClick(at, Qt::LeftButton);
        gestures.EvLButtonUp(at);
    }
    void drag(TPoint from, TPoint to) {
        gestures.press(from, Qt::LeftButton, Qt::NoModifier);
        gestures.EvMouseMove(to);
        gestures.EvLButtonUp(to);
    }
};

using Call = RecordingDC::Call;

} // namespace

class GesturesTest : public QObject {
    Q_OBJECT

private slots:
    // The circuit changes as the pointer goes, and the whole drag is one edit at the end.
    void dragMovesAsThePointerGoesAndEndsAsOneEdit() {
        Fixture f;
        Primitive* gate = f.add(pAND, TPoint(10, 10));
        f.gestures.press(TPoint(20, 20), Qt::LeftButton, Qt::NoModifier);
        QVERIFY(f.gestures.isDragging());
        QVERIFY(f.host.pointerHeld);
        QVERIFY(f.host.selected.contains(gate));
        f.gestures.EvMouseMove(TPoint(50, 40));
        // The grabbed element's top-left corner goes to the pointer.
        QCOMPARE(gate->getPosition(), TPoint(50, 40));
        QCOMPARE(f.host.edits.count(), 0);
        // Drawn a second time over the picture, through NOT-XOR.
        QCOMPARE(f.host.drawn.calls.front(),
                 (Call{Call::Rop, {}, IDI_AND, {}, RasterOp::NotXorPen}));
        QVERIFY(std::ranges::count(f.host.drawn.calls,
                                   RecordingDC::icon(IDI_AND, TPoint(50, 40))) == 1);
        f.gestures.EvMouseMove(TPoint(70, 30));
        f.gestures.EvLButtonUp(TPoint(70, 30));
        QVERIFY(!f.gestures.isDragging());
        QVERIFY(!f.host.pointerHeld);
        QCOMPARE(f.host.edits.count(), 1);
        QCOMPARE(f.host.edits.undoText(), QStringLiteral("Move"));
        QCOMPARE(gate->getPosition(), TPoint(70, 30));
        f.host.edits.undo();
        QCOMPARE(gate->getPosition(), TPoint(10, 10));
    }

    // Pressed on one of several selected elements, the drag takes them all along.
    void dragOfASelectedElementMovesTheWholeSelection() {
        Fixture f;
        Primitive* a = f.add(pAND, TPoint(0, 0));
        Primitive* b = f.add(pNOT, TPoint(100, 40));
        Primitive* c = f.add(pLIGHT, TPoint(200, 0));
        f.host.selected.setTo({a, b});
        f.drag(TPoint(105, 45), TPoint(130, 60));
        QCOMPARE(b->getPosition(), TPoint(130, 60));
        QCOMPARE(a->getPosition(), TPoint(30, 20));
        QCOMPARE(c->getPosition(), TPoint(200, 0));
        QCOMPARE(f.host.edits.count(), 1);
    }

    // A drag that ends where it began is no edit; nor is a drag abandoned halfway back.
    void dragBackToTheStartPushesNothing() {
        Fixture f;
        Primitive* gate = f.add(pOR, TPoint(10, 10));
        f.gestures.press(TPoint(10, 10), Qt::LeftButton, Qt::NoModifier);
        f.gestures.EvMouseMove(TPoint(60, 60));
        f.gestures.EvMouseMove(TPoint(10, 10));
        f.gestures.EvLButtonUp(TPoint(10, 10));
        QCOMPARE(gate->getPosition(), TPoint(10, 10));
        QCOMPARE(f.host.edits.count(), 0);
        QVERIFY(!f.host.pointerHeld);
    }

    // A wire changes nothing until its closing double-click, which wires the input under
    // the pointer: the upper half of a two-input gate is input 1, the lower input 2.
    void wireChangesNothingUntilItsClosingDoubleClick_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("second");
        QTest::newRow("upper half") << 5 << false;
        QTest::newRow("lower half") << 20 << true;
    }

    void wireChangesNothingUntilItsClosingDoubleClick() {
        QFETCH(int, row);
        QFETCH(bool, second);
        Fixture f;
        Primitive* source = f.add(pHIGH, TPoint(0, 0));
        Primitive* gate = f.add(pAND, TPoint(100, 100));
        f.doubleClick(TPoint(10, 10));
        QVERIFY(f.gestures.isLinking());
        QCOMPARE(f.gestures.element(), source);
        QVERIFY(f.host.pointerHeld);
        const TPoint target = TPoint::fromInts(110, 100 + row);
        f.gestures.EvMouseMove(target);
        // A line from the pointer to the source's output pin.
        QCOMPARE(f.host.drawn.calls,
                 (std::vector<Call>{{Call::Move, target, IDI_AND, {}, {}},
                                    {Call::Line, TPoint(32, 16), IDI_AND, {}, {}}}));
        const auto pin = f.gestures.pinUnderPointer();
        QVERIFY(pin);
        QCOMPARE(pin->element, gate);
        QCOMPARE(pin->input, second ? Input::Two : Input::One);
        QVERIFY(!gate->getLink1() && !gate->getLink2());
        QCOMPARE(f.host.edits.count(), 0);

        f.gestures.doubleClick(target, Qt::LeftButton);
        QVERIFY(!f.gestures.isLinking());
        QVERIFY(!f.host.pointerHeld);
        QCOMPARE(second ? gate->getLink2() : gate->getLink1(), source);
        QCOMPARE(second ? gate->getLink1() : gate->getLink2(), nullptr);
        QCOMPARE(f.gestures.lastWireTarget(), gate);
        QCOMPARE(f.host.edits.count(), 1);
        QCOMPARE(f.host.edits.undoText(), QStringLiteral("Wire"));
        f.host.edits.undo();
        QVERIFY(!gate->getLink1() && !gate->getLink2());
    }

    void wireClosedOnEmptySpaceIsAbandoned() {
        Fixture f;
        f.add(pHIGH, TPoint(0, 0));
        f.doubleClick(TPoint(10, 10));
        f.gestures.EvMouseMove(TPoint(300, 300));
        QVERIFY(!f.gestures.pinUnderPointer());
        QVERIFY(!f.host.drawn.calls.empty());
        f.gestures.doubleClick(TPoint(300, 300), Qt::LeftButton);
        QVERIFY(!f.gestures.isLinking());
        QCOMPARE(f.host.edits.count(), 0);
        // The last line to the pointer does not stay behind.
        QVERIFY(f.host.drawn.calls.empty());
        QVERIFY(!f.host.pointerHeld);
    }

    // A click on a SWITCH toggles it at once; a double-click toggles it back and starts
    // a wire, so that it ends as it was.
    void switchClickTogglesAtOnceAndADoubleClickTakesItBack() {
        Fixture f;
        Primitive* toggle = f.add(pSWITCH, TPoint(0, 0));
        f.click(TPoint(5, 5));
        QCOMPARE(f.host.toggled, std::vector<Primitive*>{toggle});
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QCOMPARE(f.host.toggled.size(), std::size_t(1));

        f.host.toggled.clear();
        f.doubleClick(TPoint(5, 5));
        QVERIFY(f.gestures.isLinking());
        QCOMPARE(f.host.toggled, (std::vector<Primitive*>{toggle, toggle}));
    }

    // Only a double-click that follows the click on the same switch in time takes the
    // toggle back: later, or on another element, the click stands.
    void aSwitchClickStandsOnceItIsNotTheStartOfADoubleClick() {
        Fixture f;
        Primitive* toggle = f.add(pSWITCH, TPoint(0, 0));
        f.add(pAND, TPoint(100, 0));
        f.click(TPoint(5, 5));
        f.gestures.doubleClick(TPoint(105, 5), Qt::LeftButton);
        QCOMPARE(f.host.toggled, std::vector<Primitive*>{toggle});
        f.gestures.endGesture();

        f.host.toggled.clear();
        f.click(TPoint(5, 5));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        f.gestures.doubleClick(TPoint(5, 5), Qt::LeftButton);
        QCOMPARE(f.host.toggled, std::vector<Primitive*>{toggle});
        QVERIFY(f.gestures.isLinking());
    }

    // A click that moved the switch, or a click on a selection of several, toggles nothing.
    void aDragOrAGroupClickTogglesNothing() {
        Fixture f;
        Primitive* toggle = f.add(pSWITCH, TPoint(0, 0));
        Primitive* gate = f.add(pAND, TPoint(100, 0));
        f.drag(TPoint(5, 5), TPoint(40, 40));
        QVERIFY(f.host.toggled.empty());
        f.host.selected.setTo({toggle, gate});
        f.click(TPoint(45, 45));
        QVERIFY(f.host.toggled.empty());
    }

    // A switch that left the circuit before a double-click is not toggled back.
    void clickedSwitchThatWasDeletedIsForgotten() {
        Fixture f;
        Primitive* toggle = f.add(pSWITCH, TPoint(0, 0));
        f.click(TPoint(5, 5));
        f.host.push(std::make_unique<RemoveElements>(f.host.circuit, std::vector{toggle},
                                                     QStringLiteral("Delete")));
        f.gestures.forgetElementsGone(f.host.circuit);
        QCOMPARE(f.gestures.element(), nullptr);
        f.gestures.doubleClick(TPoint(5, 5), Qt::LeftButton);
        QCOMPARE(f.host.toggled, std::vector<Primitive*>{toggle});
    }

    // The band is shown in viewport coordinates; the selection follows it in circuit
    // coordinates, added to what was selected when Shift or Ctrl is held.
    void rubberBandSelectsWhatItTouches_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("keepsEarlier");
        QTest::newRow("plain") << int(Qt::NoModifier) << false;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << true;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << true;
    }

    void rubberBandSelectsWhatItTouches() {
        QFETCH(int, modifiers);
        QFETCH(bool, keepsEarlier);
        Fixture f;
        Primitive* earlier = f.add(pLOW, TPoint(400, 400));
        Primitive* inside = f.add(pAND, TPoint(100, 100));
        Primitive* touched = f.add(pOR, TPoint(150, 150));
        Primitive* outside = f.add(pNOT, TPoint(300, 0));
        f.host.selected.setTo({earlier});
        f.gestures.press(TPoint(90, 90), Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
        QVERIFY(f.host.pointerHeld);
        f.gestures.EvMouseMove(TPoint(160, 155));
        QCOMPARE(f.host.band, QRect(QPoint(-10, 40), QPoint(60, 105)));
        QVERIFY(f.host.selected.contains(inside));
        QVERIFY(f.host.selected.contains(touched));
        QVERIFY(!f.host.selected.contains(outside));
        QCOMPARE(f.host.selected.contains(earlier), keepsEarlier);
        const int announced = f.host.editStateAnnouncements;
        // Dragged back over its corner, the band drops what it no longer touches.
        f.gestures.EvMouseMove(TPoint(140, 140));
        QVERIFY(!f.host.selected.contains(touched));
        f.gestures.EvLButtonUp(TPoint(140, 140));
        QVERIFY(!f.host.band);
        QVERIFY(!f.host.pointerHeld);
        QCOMPARE(f.host.editStateAnnouncements, announced + 1);
        QCOMPARE(f.host.edits.count(), 0);
    }

    void shiftClickTogglesOneElement() {
        Fixture f;
        Primitive* a = f.add(pAND, TPoint(0, 0));
        Primitive* b = f.add(pOR, TPoint(100, 0));
        f.host.selected.setTo({a});
        f.click(TPoint(105, 5), Qt::ShiftModifier);
        QVERIFY(f.host.selected.contains(a) && f.host.selected.contains(b));
        f.click(TPoint(5, 5), Qt::ControlModifier);
        QVERIFY(!f.host.selected.contains(a) && f.host.selected.contains(b));
        QVERIFY(!f.gestures.isDragging());
        QCOMPARE(a->getPosition(), TPoint(0, 0));
    }

    // The next press places the part there and ends placing; the double-click it may
    // begin places nothing more and starts no wire.
    void placingPutsThePartWhereThePressIs() {
        Fixture f;
        f.gestures.setPlacing(pCLOCK);
        QCOMPARE(f.host.placingChanges, std::vector<bool>{true});
        f.gestures.setPlacing(pLIGHT);
        QCOMPARE(f.host.placingChanges.size(), std::size_t(1));
        f.gestures.press(TPoint(40, 30), Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(f.host.placed.size(), std::size_t(1));
        QCOMPARE(f.host.placed[0].first, pLIGHT);
        QCOMPARE(f.host.placed[0].second, TPoint(40, 30));
        QCOMPARE(f.host.placingChanges, (std::vector<bool>{true, false}));
        QVERIFY(!f.gestures.placingKind());
        f.add(pLIGHT, TPoint(40, 30));
        f.gestures.EvLButtonUp(TPoint(40, 30));
        f.gestures.doubleClick(TPoint(40, 30), Qt::LeftButton);
        QVERIFY(!f.gestures.isLinking());
        QCOMPARE(f.host.placed.size(), std::size_t(1));
    }

    // Escape and a right click cancel placing; neither opens a menu.
    void placingIsCancelled_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("right click") << false;
    }

    void placingIsCancelled() {
        QFETCH(bool, byEscape);
        Fixture f;
        f.add(pAND, TPoint(0, 0));
        f.gestures.setPlacing(pOR);
        if (byEscape)
            QVERIFY(f.gestures.key(Qt::Key_Escape, Qt::NoModifier));
        else
            f.gestures.press(TPoint(5, 5), Qt::RightButton, Qt::NoModifier);
        QVERIFY(!f.gestures.placingKind());
        QCOMPARE(f.host.placingChanges, (std::vector<bool>{true, false}));
        QVERIFY(!f.host.menuAt);
        QVERIFY(f.host.placed.empty());
    }

    // A right click ends the gesture under way first, then opens the element's menu.
    void rightClickEndsTheGestureAndOpensTheMenu() {
        Fixture f;
        f.add(pHIGH, TPoint(0, 0));
        Primitive* gate = f.add(pNOT, TPoint(100, 0));
        f.doubleClick(TPoint(5, 5));
        QVERIFY(f.gestures.isLinking());
        f.gestures.press(TPoint(110, 10), Qt::RightButton, Qt::NoModifier);
        QVERIFY(!f.gestures.isLinking());
        QCOMPARE(f.gestures.element(), gate);
        QCOMPARE(f.host.menuAt, TPoint(110, 10));
        QCOMPARE(f.host.edits.count(), 0);

        f.host.menuAt.reset();
        f.gestures.press(TPoint(300, 300), Qt::RightButton, Qt::NoModifier);
        QVERIFY(!f.host.menuAt);
    }

    // Arrows nudge the selection by one, by ten with Shift; nudges in a row undo as one.
    void arrowsNudgeTheSelection() {
        Fixture f;
        Primitive* a = f.add(pAND, TPoint(10, 10));
        Primitive* b = f.add(pOR, TPoint(50, 10));
        QVERIFY(!f.gestures.key(Qt::Key_Left, Qt::NoModifier));
        f.host.selected.setTo({a, b});
        QVERIFY(f.gestures.key(Qt::Key_Right, Qt::NoModifier));
        QVERIFY(f.gestures.key(Qt::Key_Down, Qt::ShiftModifier));
        QCOMPARE(a->getPosition(), TPoint(11, 20));
        QCOMPARE(b->getPosition(), TPoint(51, 20));
        QCOMPARE(f.host.edits.count(), 1);
        QCOMPARE(f.host.edits.undoText(), QStringLiteral("Nudge"));
        f.host.edits.undo();
        QCOMPARE(a->getPosition(), TPoint(10, 10));
        QVERIFY(!f.gestures.key(Qt::Key_A, Qt::NoModifier));
        // Not during a drag, which holds the elements.
        f.gestures.press(TPoint(15, 15), Qt::LeftButton, Qt::NoModifier);
        QVERIFY(!f.gestures.key(Qt::Key_Up, Qt::NoModifier));
    }

    // Escape abandons a drag as one edit of what it moved so far.
    void escapeEndsADragAsOneEdit() {
        Fixture f;
        Primitive* gate = f.add(pAND, TPoint(0, 0));
        f.gestures.press(TPoint(5, 5), Qt::LeftButton, Qt::NoModifier);
        f.gestures.EvMouseMove(TPoint(40, 0));
        QVERIFY(f.gestures.key(Qt::Key_Escape, Qt::NoModifier));
        QVERIFY(!f.gestures.isDragging());
        QVERIFY(!f.host.pointerHeld);
        QCOMPARE(gate->getPosition(), TPoint(40, 0));
        QCOMPARE(f.host.edits.count(), 1);
    }
};

QTEST_MAIN(GesturesTest)
#include "GesturesTest.moc"
