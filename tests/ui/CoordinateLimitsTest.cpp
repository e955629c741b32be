// Moves of elements near the edges of what 16-bit coordinates hold, by every path that
// moves them: a drag, the arrow keys, paste, duplicate and a drag that scrolls the view.
// None wraps around; a selection stops as one where its outermost element reaches the
// edge, and keeps its shape.
#define QTEST_QPA_MOUSE_HANDLING

#include "model/ElementKinds.h"
#include "tests/support/UiTestSupport.h"
#include "ui/TVexaChild.h"

#include <QScrollBar>
#include <QTest>

// Checks that two selected elements moved together stop as a pair at the ends of the 16-bit range,
// -32768 to 32767. Each row gives the starting corners, the shift asked for and the corners
// expected. PairWindow sets up the window and selection, moveBy() carries out the move by the path
// the row names, and the test compares positions and the undo count. A separate test holds a drag
// past the view's border so that the view scrolls. TPoint is declared as a metatype here because
// it is used as a test data column.
Q_DECLARE_METATYPE(TPoint)

namespace {

enum class Way { Drag, Nudge, Paste, Duplicate };

// A shown window holding two selected elements, the first of them in view.
struct PairWindow {
    PairWindow(TPoint first, TPoint second) : window(std::make_shared<ScriptedFileChooser>()) {
        window.resize(480, 380);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        a = window.AddElement(pAND, first);
        b = window.AddElement(pOR, second);
        window.select({a, b});
        // Asks for a view that shows the first element about 200 pixels from the left and 150 from
        // the top, which leaves room for drags of 150 pixels to the left or up inside the window.
        window.view().scrollTo(QPoint(first.x - 200, first.y - 150));
    }
    QPoint onViewport(TPoint p) const { return window.view().toViewport(p); }

    TVexaChild window;
    // Kept for the test to check, because a QVERIFY in the constructor would only return from the
    // constructor and let the test go on.
    bool exposed = false;
    Primitive* a = nullptr;
    Primitive* b = nullptr;
};

// What `shift` does depends on the way. A drag moves the pointer by it, a nudge takes a direction
// and a length from it, and paste and duplicate ignore it, because they use an offset of their
// own.
void moveBy(PairWindow& w, Way way, QPoint shift) {
    QWidget* view = w.window.viewport();
    switch (way) {
    case Way::Drag: {
        // Grabs the top left corner of the first element. The second follows because both are
        // selected.
        const QPoint grab = w.onViewport(w.a->getPosition());
        QTest::mousePress(view, Qt::LeftButton, {}, grab);
        QTest::mouseMove(view, grab + shift);
        QTest::mouseRelease(view, Qt::LeftButton, {}, grab + shift);
        break;
    }
    case Way::Nudge: {
        // A nudge is one key press: 10 units with Shift, 1 without. A shift that is not horizontal
        // or downward falls through to Key_Up, so nudge rows should use one axis and a length of 1
        // or 10.
        const int length = std::max(std::abs(shift.x()), std::abs(shift.y()));
        const Qt::Key key = shift.x() > 0   ? Qt::Key_Right
                            : shift.x() < 0 ? Qt::Key_Left
                            : shift.y() > 0 ? Qt::Key_Down
                                            : Qt::Key_Up;
        QTest::keyClick(view, key, length == 10 ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    }
    case Way::Paste:
        w.window.copySelection();
        w.window.paste();
        break;
    case Way::Duplicate:
        w.window.duplicateSelection();
        break;
    }
}

} // namespace

class CoordinateLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void movesStopAtTheEdgeAsOne_data();
    void movesStopAtTheEdgeAsOne();
    void aDragThatScrollsStopsAtTheEdge();
};

void CoordinateLimitsTest::movesStopAtTheEdgeAsOne_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<TPoint>("first");
    QTest::addColumn<TPoint>("second");
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<TPoint>("firstAfter");
    QTest::addColumn<TPoint>("secondAfter");
    const auto row = [](const char* name, Way way, TPoint first, TPoint second, QPoint shift,
                        TPoint firstAfter, TPoint secondAfter) {
        QTest::newRow(name) << way << first << second << shift << firstAfter << secondAfter;
    };
    row("drag inside the limits", Way::Drag, TPoint(0, 0), TPoint(1000, 0), QPoint(150, 30),
        TPoint(150, 30), TPoint(1150, 30));
    // The second element has 32767 - 32700 = 67 units of room, so both move 67 instead of 150 and
    // stay 32700 apart.
    row("drag right past the high edge", Way::Drag, TPoint(0, 0), TPoint(32700, 0), QPoint(150, 0),
        TPoint(67, 0), TPoint(32767, 0));
    // The same limit with the outermost element under the pointer, so it does not matter which of
    // the two is grabbed.
    row("drag of the element nearest the edge", Way::Drag, TPoint(32700, 0), TPoint(0, 0),
        QPoint(150, 0), TPoint(32767, 0), TPoint(67, 0));
    // The low edge lies one unit further out: from -32700 to -32768 there are 68 units, not 67.
    row("drag left past the low edge", Way::Drag, TPoint(0, 0), TPoint(-32700, 0), QPoint(-150, 0),
        TPoint(-68, 0), TPoint(-32768, 0));
    row("drag down past the high edge", Way::Drag, TPoint(0, 0), TPoint(40, 32700), QPoint(0, 150),
        TPoint(0, 67), TPoint(40, 32767));
    row("drag up past the low edge", Way::Drag, TPoint(0, 100), TPoint(0, -32700), QPoint(0, -150),
        TPoint(0, 32), TPoint(0, -32768));
    // The axes are limited separately. There is no room left in x, yet the whole 100 in y is
    // carried out.
    row("drag along an edge already reached", Way::Drag, TPoint(0, 0), TPoint(32767, 0),
        QPoint(100, 100), TPoint(0, 100), TPoint(32767, 100));
    row("long nudge right at the high edge", Way::Nudge, TPoint(0, 0), TPoint(32760, 0),
        QPoint(10, 0), TPoint(7, 0), TPoint(32767, 0));
    row("long nudge up at the low edge", Way::Nudge, TPoint(0, 0), TPoint(50, -32765),
        QPoint(0, -10), TPoint(0, -3), TPoint(50, -32768));
    // No room at all, so nothing moves, and the test expects no new entry on the undo stack.
    row("nudge against the edge", Way::Nudge, TPoint(0, 0), TPoint(32767, 0), QPoint(1, 0),
        TPoint(0, 0), TPoint(32767, 0));
    // The copies would go 16 right and 16 down, but the second has only 7 and 12 units of room, so
    // both copies are offset by (7, 12).
    row("paste beside a fragment at the high edges", Way::Paste, TPoint(0, 0), TPoint(32760, 32755),
        QPoint(16, 16), TPoint(7, 12), TPoint(32767, 32767));
    row("duplicate beside a fragment at the high edges", Way::Duplicate, TPoint(0, 0),
        TPoint(32760, 32755), QPoint(16, 16), TPoint(7, 12), TPoint(32767, 32767));
    // An element on the low edge does not hold back a move away from it: -32768 + 16 = -32752.
    row("duplicate inside the limits", Way::Duplicate, TPoint(-32768, 0), TPoint(100, 100),
        QPoint(16, 16), TPoint(-32752, 16), TPoint(116, 116));
}

// A paste or duplicate leaves the originals and moves the copies, the last two elements.
void CoordinateLimitsTest::movesStopAtTheEdgeAsOne() {
    QFETCH(Way, way);
    QFETCH(TPoint, first);
    QFETCH(TPoint, second);
    QFETCH(QPoint, shift);
    QFETCH(TPoint, firstAfter);
    QFETCH(TPoint, secondAfter);
    PairWindow w(first, second);
    QVERIFY(w.exposed);
    // Stands by to record and answer any message box. None may appear, since a move that is cut
    // short is not reported to the user.
    ModalAnswerer refusals = ModalAnswerer::pressing(QMessageBox::Ok);
    // Read after the setup, so adding the two elements is not counted as part of the move.
    const int editsBefore = w.window.undoStack().count();

    moveBy(w, way, shift);

    const Circuit& circuit = w.window.circuit();
    const bool copies = way == Way::Paste || way == Way::Duplicate;
    QCOMPARE(circuit.size(), std::size_t(copies ? 4 : 2));
    // The last two elements are the moved ones in either case: indices 0 and 1 of two, or 2 and 3
    // of four once the copies are appended.
    QCOMPARE(circuit.at(circuit.size() - 2)->getPosition(), firstAfter);
    QCOMPARE(circuit.at(circuit.size() - 1)->getPosition(), secondAfter);
    if (copies) {
        QCOMPARE(w.a->getPosition(), first);
        QCOMPARE(w.b->getPosition(), second);
    }
    // A move that could go nowhere is no edit.
    QCOMPARE(w.window.undoStack().count(), editsBefore + (firstAfter == first ? 0 : 1));
    QVERIFY(refusals.seen.isEmpty());
}

// Held past the right edge with the view at the far end of the coordinates, the drag
// goes as far as the selection can and no further.
void CoordinateLimitsTest::aDragThatScrollsStopsAtTheEdge() {
    // The first element has 32767 - 32000 = 767 units of room, so the second must end at 31900 +
    // 767 = 32667.
    PairWindow w(TPoint(32000, 100), TPoint(31900, 200));
    QVERIFY(w.exposed);
    QWidget* view = w.window.viewport();
    const QPoint grab = w.onViewport(w.a->getPosition());
    QTest::mousePress(view, Qt::LeftButton, {}, grab);
    // 30 pixels beyond the right border. The pointer then stays still, and the rest of the way is
    // covered by the view scrolling under it.
    const QPoint pastRight(view->width() + 30, grab.y());
    QTest::mouseMove(view, pastRight);
    QTRY_COMPARE(w.a->getPosition(), TPoint(32767, 100));
    // Goes on holding the button after the edge is reached. Any further scrolling in this time
    // must not move the selection or wrap its coordinates.
    QTest::qWait(200);
    QTest::mouseRelease(view, Qt::LeftButton, {}, pastRight);
    QCOMPARE(w.a->getPosition(), TPoint(32767, 100));
    QCOMPARE(w.b->getPosition(), TPoint(32667, 200));
}

QTEST_MAIN(CoordinateLimitsTest)
#include "CoordinateLimitsTest.moc"
