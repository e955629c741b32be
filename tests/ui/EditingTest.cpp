// Mouse editing of a circuit window, driven through the windowing system the way a user's
// mouse is: a double-click arrives as press, release, double-click, release.
#define QTEST_QPA_MOUSE_HANDLING

#include "ScrollBarParts.h"
#include "model/Clock.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/EditedWindow.h"
#include "tests/support/UiTestSupport.h"
#include "ui/StepPacer.h"
#include "ui/TRateDialog.h"
#include "ui/TVexaChild.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);

} // namespace

// Each test opens its own EditedWindow, places elements, sends mouse input through the helper and
// then checks the links, positions, gesture state and pixels. Points are given either within the
// view, through inView(), or relative to an element's top left corner, through on(). That keeps
// the expected values valid for both scroll positions of the global table. Menus and dialogs block
// while they are open, so whatever answers them is set up before the click that opens them.
class EditingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data();

    void dragPutsTheTopLeftCornerAtThePointer_data();
    void dragPutsTheTopLeftCornerAtThePointer();
    void draggedElementIsDrawnAgainInNotXor();
    void doubleClickOnTheSourceLeavesItWhereItWas();

    void wiringFollowsTheTargetsKind_data();
    void wiringFollowsTheTargetsKind();
    void wiringReplacesAnExistingLink();
    void singleClicksWhileWiringDoNothing();
    void rubberBandRunsFromThePointerToTheOutputPin();
    void abandonedWireLeavesNoLinkAndNoLine();

    void menuEntriesFollowTheKind_data();
    void menuEntriesFollowTheKind();
    void rightClickOnEmptySpaceShowsNoMenu();
    void closingTheMenuWithoutAChoiceChangesNothing();
    void deleteGateRemovesTheWiresItFeeds();
    void removeLinkEntriesClearOnlyTheirInput_data();
    void removeLinkEntriesClearOnlyTheirInput();
    void changeSwitchTogglesAtOnce();
    void toolTipsDescribeTheElementUnderThePointer();
    void clockTimesAreAtTheWindowSpeed_data();
    void clockTimesAreAtTheWindowSpeed();

    void setClkRateThroughTheDialog_data();
    void setClkRateThroughTheDialog();
    void setClkRateShowsTheRateSetLast();
    void runningCircuitKeepsSteppingWhileTheDialogIsOpen();

    void rightClickDuringADragEndsIt();
    void deletingTheDraggedElementEndsTheDrag();
    void deletingTheWireSourceEndsTheWire();
    void rightClickOnEmptySpaceAbandonsTheWire();
    void questionsOpenWithTheGestureEnded_data();
    void questionsOpenWithTheGestureEnded();
};

// QtTest takes this as a global table: each test function, with each of its own rows, runs once
// per row here. Scrolling by different amounts in x and y exposes a mix-up of view and circuit
// coordinates, or of the two axes.
void EditingTest::initTestCase_data() {
    QTest::addColumn<QPoint>("scroll");
    QTest::newRow("view at the origin") << QPoint(0, 0);
    QTest::newRow("view scrolled") << QPoint(130, 70);
}

void EditingTest::dragPutsTheTopLeftCornerAtThePointer_data() {
    QTest::addColumn<QPoint>("grab");
    QTest::addColumn<QPoint>("drop");
    QTest::newRow("grabbed off-centre") << QPoint(25, 20) << QPoint(200, 150);
    QTest::newRow("grabbed at the corner") << QPoint(0, 0) << QPoint(61, 233);
    // A pointer left and above of the window still moves the element, to negative view
    // coordinates, because the mouse is grabbed while dragging.
    QTest::newRow("dropped outside the window") << QPoint(10, 10) << QPoint(-40, -25);
}

// The offset of the grab point inside the icon is dropped: an element pressed at (25, 20) and
// released at (200, 150) has its corner at (200, 150), not at (175, 130).
void EditingTest::dragPutsTheTopLeftCornerAtThePointer() {
    QFETCH(QPoint, grab);
    QFETCH(QPoint, drop);
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* gate = w.add(pAND, 60, 50);
    Primitive* other = w.add(pOR, 300, 50);

    w.press(EditedWindow::on(gate, grab.x(), grab.y()));
    QVERIFY(w.window.isDragging());
    w.move(w.inView(100, 100));
    w.move(w.inView(drop.x(), drop.y()));
    w.release(w.inView(drop.x(), drop.y()));

    QCOMPARE(gate->getPosition(), w.inView(drop.x(), drop.y()));
    // The other element was not touched and must stay where it was.
    QCOMPARE(other->getPosition(), w.inView(300, 50));
    QVERIFY(!w.window.isDragging());
    QVERIFY(w.edited());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);

    // Moves after the release leave the element alone.
    w.move(w.inView(20, 20));
    QCOMPARE(gate->getPosition(), w.inView(drop.x(), drop.y()));
}

void EditingTest::draggedElementIsDrawnAgainInNotXor() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* source = w.add(pHIGH, 40, 100);
    Primitive* gate = w.add(pNOT, 200, 100);
    w.window.linkElements(source, gate, Input::One);
    // One step brings the HIGH's output to 1, so the wire is drawn green instead of red before the
    // drag starts.
    w.window.advance();
    // The wire runs along row 16 of both icons, from the source's output pin to the gate's
    // input pin; the middle of it is green while nothing is dragged.
    const TPoint middle = EditedWindow::on(source, 32 + 60, 16);
    QCOMPARE(w.pixel(middle), qRgb(0, 255, 0));
    // Right of its input lead, where the wire does not reach.
    const QRect iconArea(w.onViewport(EditedWindow::on(gate, 4, 0)), QSize(28, 32));
    const QImage icon = w.window.view().picture().copy(iconArea);

    // Pressed at (5, 5) and moved to the gate's own corner. Since the corner goes to the pointer,
    // the gate ends where it began, and the pixels can be compared at the same places as before
    // the drag.
    w.press(EditedWindow::on(gate, 5, 5));
    w.move(EditedWindow::on(gate, 0, 0));
    // The second drawing inverts green XOR green: the wire shows white while dragged. The
    // icon is not a line and looks as always.
    QCOMPARE(gate->getPosition(), w.inView(200, 100));
    QCOMPARE(w.pixel(middle), qRgb(255, 255, 255));
    QCOMPARE(w.window.view().picture().copy(iconArea), icon);

    // The release repaints normally, so the white line must be gone and the green one back.
    w.release(EditedWindow::on(gate, 0, 0));
    QCOMPARE(w.pixel(middle), qRgb(0, 255, 0));
}

void EditingTest::doubleClickOnTheSourceLeavesItWhereItWas() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* source = w.add(pSWITCH, 40, 40);
    // The first press of a double-click lands on an element and could begin a drag. With no
    // movement in between, the element must keep its position, and the gesture must end up as
    // wiring from it.
    w.doubleClick(EditedWindow::on(source, 20, 20));
    QCOMPARE(source->getPosition(), w.inView(40, 40));
    QVERIFY(w.window.isLinking());
    QVERIFY(!w.window.isDragging());
    QCOMPARE(w.window.gestures().element(), source);
    // Starting a wire is not an edit. The circuit changes when the wire is completed on an input.
    QVERIFY(!w.edited());
}

// `row` is the pixel row hit inside the 32 pixel high icon. Kinds with two inputs split at the
// middle, 0 to 15 for the first and 16 to 31 for the second, so rows 15 and 16 test the border.
// NOT and LIGHT take the wire on any row, and kinds without inputs take none.
void EditingTest::wiringFollowsTheTargetsKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("wiresInput1");
    QTest::addColumn<bool>("wiresInput2");
    QTest::newRow("AND upper half") << int(pAND) << 3 << true << false;
    QTest::newRow("AND last upper row") << int(pAND) << 15 << true << false;
    QTest::newRow("AND first lower row") << int(pAND) << 16 << false << true;
    QTest::newRow("AND lower half") << int(pAND) << 30 << false << true;
    QTest::newRow("XOR last upper row") << int(pXOR) << 15 << true << false;
    QTest::newRow("NAND first lower row") << int(pNAND) << 16 << false << true;
    QTest::newRow("NOR upper half") << int(pNOR) << 3 << true << false;
    QTest::newRow("XNOR lower half") << int(pXNOR) << 30 << false << true;
    QTest::newRow("NOT upper half") << int(pNOT) << 4 << true << false;
    QTest::newRow("NOT lower half") << int(pNOT) << 28 << true << false;
    QTest::newRow("LIGHT upper half") << int(pLIGHT) << 4 << true << false;
    QTest::newRow("LIGHT lower half") << int(pLIGHT) << 28 << true << false;
    QTest::newRow("HIGH upper half") << int(pHIGH) << 4 << false << false;
    QTest::newRow("HIGH lower half") << int(pHIGH) << 28 << false << false;
    QTest::newRow("CLOCK lower half") << int(pCLOCK) << 28 << false << false;
    QTest::newRow("SWITCH upper half") << int(pSWITCH) << 4 << false << false;
}

void EditingTest::wiringFollowsTheTargetsKind() {
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(bool, wiresInput1);
    QFETCH(bool, wiresInput2);
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* source = w.add(pSWITCH, 30, 40);
    Primitive* target = w.add(primID(kind), 220, 150);

    w.wire(EditedWindow::on(source, 10, 10), EditedWindow::on(target, 12, row));

    QCOMPARE(target->getLink1(), wiresInput1 ? source : nullptr);
    QCOMPARE(target->getLink2(), wiresInput2 ? source : nullptr);
    // The wire is stored at the target's end, so the source's own link must stay empty.
    QCOMPARE(source->getLink1(), nullptr);
    QCOMPARE(target->getPosition(), w.inView(220, 150));
    QVERIFY(!w.window.isLinking());
    // The target is remembered even when it has no input to take the wire. Only the edited state
    // depends on whether a link was made.
    QCOMPARE(w.window.gestures().lastWireTarget(), target);
    QCOMPARE(w.edited(), wiresInput1 || wiresInput2);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void EditingTest::wiringReplacesAnExistingLink() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* first = w.add(pHIGH, 30, 40);
    Primitive* second = w.add(pLOW, 30, 160);
    Primitive* gate = w.add(pAND, 220, 100);
    // The first element feeds both inputs: row 5 is in the upper half, row 25 in the lower. The
    // second element then takes over the upper input, and the lower one must keep its link.
    w.wire(EditedWindow::on(first, 5, 5), EditedWindow::on(gate, 5, 5));
    w.wire(EditedWindow::on(first, 5, 5), EditedWindow::on(gate, 5, 25));
    w.wire(EditedWindow::on(second, 5, 5), EditedWindow::on(gate, 5, 5));
    QCOMPARE(gate->getLink1(), second);
    QCOMPARE(gate->getLink2(), first);

    // Nothing stops an element from feeding itself.
    w.wire(EditedWindow::on(gate, 5, 5), EditedWindow::on(gate, 5, 25));
    QCOMPARE(gate->getLink2(), gate);
}

void EditingTest::singleClicksWhileWiringDoNothing() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* source = w.add(pHIGH, 30, 40);
    Primitive* gate = w.add(pNOT, 220, 100);
    w.doubleClick(EditedWindow::on(source, 5, 5));
    // A press, move and release on a gate would normally drag it. While a wire is pending, the
    // gate must stay put and the wire must stay pending.
    w.press(EditedWindow::on(gate, 5, 5));
    w.move(w.inView(300, 250));
    w.release(w.inView(300, 250));
    w.click(w.inView(400, 20));

    QCOMPARE(gate->getPosition(), w.inView(220, 100));
    QCOMPARE(gate->getLink1(), nullptr);
    QVERIFY(w.window.isLinking());
    QVERIFY(!w.window.isDragging());

    // The wire survived the single clicks, so this double-click still completes it from the
    // original source.
    w.doubleClick(EditedWindow::on(gate, 5, 5));
    QCOMPARE(gate->getLink1(), source);
}

void EditingTest::rubberBandRunsFromThePointerToTheOutputPin() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* source = w.add(pHIGH, 30, 40);
    w.doubleClick(EditedWindow::on(source, 5, 5));
    // Level with the output pin, so the line is one row of pixels.
    w.move(EditedWindow::on(source, 32 + 200, 16));
    // The output pin is on the icon's right side at row 16, so with the pointer at the same height
    // the line fills that row. The row 30 probe, 14 pixels lower, must be background.
    QCOMPARE(w.pixel(EditedWindow::on(source, 32 + 100, 16)), kBlack);
    QCOMPARE(w.pixel(EditedWindow::on(source, 32 + 100, 30)), w.background());

    // Each move repaints first, so the previous line goes.
    w.move(EditedWindow::on(source, 32 + 200, 120));
    QVERIFY(w.pixel(EditedWindow::on(source, 32 + 100, 16)) != kBlack);
    // The line now runs from the pin at (32, 16) to (232, 120), relative to the source. Halfway
    // across, at x = 132, it has dropped (120 - 16) / 2 = 52 rows and passes through row 68.
    QCOMPARE(w.pixel(EditedWindow::on(source, 32 + 100, 68)), kBlack);
}

void EditingTest::abandonedWireLeavesNoLinkAndNoLine() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* source = w.add(pHIGH, 30, 40);
    Primitive* gate = w.add(pAND, 220, 100);
    w.doubleClick(EditedWindow::on(source, 5, 5));
    w.move(w.inView(350, 250));
    // A deep copy, so that later drawing on the window's picture cannot change it.
    const QImage withLine = w.window.view().picture().copy();
    // A double-click on empty space drops the wire: no link is made and the mouse is let go.
    w.doubleClick(w.inView(350, 250));

    QVERIFY(!w.window.isLinking());
    QCOMPARE(gate->getLink1(), nullptr);
    QCOMPARE(gate->getLink2(), nullptr);
    QVERIFY(!w.edited());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    const QImage afterwards = w.window.view().picture().copy();
    // The picture was copied before this full repaint and must equal the result. That shows that
    // the line was already gone when the gesture ended and was not merely removed by this repaint.
    w.window.Repaint();
    QVERIFY(afterwards != withLine);
    QVERIFY(afterwards == w.window.view().picture());

    // The next double-click starts a wire instead of completing the old one.
    w.doubleClick(EditedWindow::on(gate, 5, 5));
    QVERIFY(w.window.isLinking());
    QCOMPARE(w.window.gestures().element(), gate);
}

// `link1` and `link2` say which inputs the test tries to wire first. HIGH, LOW, CLOCK and SWITCH
// ask for both, but they have no inputs, so no remove entry may appear. LIGHT, CLOCK and SWITCH
// offer "Stop Watching" because they are watched from the moment they are added.
void EditingTest::menuEntriesFollowTheKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("link1");
    QTest::addColumn<bool>("link2");
    QTest::addColumn<QStringList>("entries");
    const QString del = "Delete Gate";
    QTest::newRow("AND unwired") << int(pAND) << false << false << QStringList{del, "Watch"};
    QTest::newRow("AND top wired")
        << int(pAND) << true << false << QStringList{del, "Remove Top Link", "Watch"};
    QTest::newRow("AND bottom wired")
        << int(pAND) << false << true << QStringList{del, "Remove Bottom Link", "Watch"};
    QTest::newRow("OR both wired")
        << int(pOR) << true << true
        << QStringList{del, "Remove Top Link", "Remove Bottom Link", "Watch"};
    for (primID gate : {pXOR, pNAND, pNOR, pXNOR}) {
        QTest::addRow("%s bottom wired", kindName(gate))
            << int(gate) << false << true << QStringList{del, "Remove Bottom Link", "Watch"};
        QTest::addRow("%s both wired", kindName(gate))
            << int(gate) << true << true
            << QStringList{del, "Remove Top Link", "Remove Bottom Link", "Watch"};
    }
    QTest::newRow("NOT unwired") << int(pNOT) << false << false << QStringList{del, "Watch"};
    QTest::newRow("NOT wired") << int(pNOT) << true << false
                               << QStringList{del, "Remove Link", "Watch"};
    QTest::newRow("LIGHT unwired")
        << int(pLIGHT) << false << false << QStringList{del, "Stop Watching"};
    QTest::newRow("LIGHT wired") << int(pLIGHT) << true << false
                                 << QStringList{del, "Remove Link", "Stop Watching"};
    QTest::newRow("HIGH") << int(pHIGH) << true << true << QStringList{del, "Watch"};
    QTest::newRow("LOW") << int(pLOW) << true << true << QStringList{del, "Watch"};
    QTest::newRow("CLOCK") << int(pCLOCK) << true << true
                           << QStringList{del, "Set Clk Rate", "Stop Watching"};
    QTest::newRow("SWITCH") << int(pSWITCH) << true << true
                            << QStringList{del, "Change Switch", "Stop Watching"};
}

// The menu is opened and closed without choosing, and the helper returns the entries it showed.
// The click at (31, 31) is on the last pixel of the icon, which still belongs to the element.
void EditingTest::menuEntriesFollowTheKind() {
    QFETCH(int, kind);
    QFETCH(bool, link1);
    QFETCH(bool, link2);
    QFETCH(QStringList, entries);
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* source = w.add(pHIGH, 30, 40);
    Primitive* element = w.add(primID(kind), 200, 120);
    if (link1)
        w.wire(EditedWindow::on(source, 5, 5), EditedWindow::on(element, 5, 5));
    if (link2)
        w.wire(EditedWindow::on(source, 5, 5), EditedWindow::on(element, 5, 25));

    // Every kind can be labelled, last.
    QCOMPARE(w.chooseFromMenu(EditedWindow::on(element, 31, 31), QString()), entries << "Label...");
    QCOMPARE(w.window.gestures().element(), element);
}

void EditingTest::rightClickOnEmptySpaceShowsNoMenu() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* gate = w.add(pAND, 200, 120);
    // The icon covers columns 0 to 31, so column 32 is the first one outside it. The helper
    // returns nullopt when no menu came up, which is different from a menu with no entries.
    QCOMPARE(w.chooseFromMenu(EditedWindow::on(gate, 32, 0), QString()), std::nullopt);
    QCOMPARE(w.window.gestures().element(), nullptr);
    QCOMPARE(w.window.circuit().size(), std::size_t(1));
}

void EditingTest::closingTheMenuWithoutAChoiceChangesNothing() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* toggle = w.add(pSWITCH, 200, 120);
    // Makes sure that a menu did open. Otherwise the checks below would pass without testing
    // anything.
    QVERIFY(w.chooseFromMenu(EditedWindow::on(toggle, 5, 5), QString()).has_value());
    QCOMPARE(w.window.circuit().size(), std::size_t(1));
    QCOMPARE(toggle->getOutput(), Level(0));
    QVERIFY(!w.edited());
}

// The source feeds two elements on different inputs. Deleting it must clear both links and leave
// the gate's other link, from an element that stays, untouched.
void EditingTest::deleteGateRemovesTheWiresItFeeds() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* source = w.add(pSWITCH, 30, 40);
    Primitive* inverter = w.add(pNOT, 200, 40);
    Primitive* gate = w.add(pAND, 200, 160);
    Primitive* other = w.add(pHIGH, 30, 160);
    w.wire(EditedWindow::on(source, 5, 5), EditedWindow::on(inverter, 5, 5));
    w.wire(EditedWindow::on(source, 5, 5), EditedWindow::on(gate, 5, 25));
    w.wire(EditedWindow::on(other, 5, 5), EditedWindow::on(gate, 5, 5));

    w.chooseFromMenu(EditedWindow::on(source, 5, 5), "Delete Gate");

    QCOMPARE(w.window.circuit().size(), std::size_t(3));
    QCOMPARE(w.window.circuit().find(w.inView(35, 45)), nullptr);
    QCOMPARE(inverter->getLink1(), nullptr);
    QCOMPARE(gate->getLink1(), other);
    QCOMPARE(gate->getLink2(), nullptr);
    // The right-click made the deleted element the current one, so that pointer must be cleared.
    // The last wire target was not deleted and keeps its value.
    QCOMPARE(w.window.gestures().element(), nullptr);
    QCOMPARE(w.window.gestures().lastWireTarget(), gate);
    QVERIFY(w.edited());
    // Where the element was, the repainted picture shows background only.
    QCOMPARE(w.pixel(w.inView(30 + 16, 40 + 16)), w.background());
}

// `keeps1` and `keeps2` say which links remain after the entry is chosen. For NOT and LIGHT
// `keeps2` is false because they never have a second link.
void EditingTest::removeLinkEntriesClearOnlyTheirInput_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("keeps1");
    QTest::addColumn<bool>("keeps2");
    QTest::newRow("AND top") << int(pAND) << "Remove Top Link" << false << true;
    QTest::newRow("AND bottom") << int(pAND) << "Remove Bottom Link" << true << false;
    QTest::newRow("OR bottom") << int(pOR) << "Remove Bottom Link" << true << false;
    QTest::newRow("XOR top") << int(pXOR) << "Remove Top Link" << false << true;
    QTest::newRow("NAND bottom") << int(pNAND) << "Remove Bottom Link" << true << false;
    QTest::newRow("NOR top") << int(pNOR) << "Remove Top Link" << false << true;
    QTest::newRow("XNOR bottom") << int(pXNOR) << "Remove Bottom Link" << true << false;
    QTest::newRow("NOT") << int(pNOT) << "Remove Link" << false << false;
    QTest::newRow("LIGHT") << int(pLIGHT) << "Remove Link" << false << false;
}

void EditingTest::removeLinkEntriesClearOnlyTheirInput() {
    QFETCH(int, kind);
    QFETCH(QString, entry);
    QFETCH(bool, keeps1);
    QFETCH(bool, keeps2);
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* top = w.add(pHIGH, 30, 40);
    Primitive* bottom = w.add(pLOW, 30, 160);
    Primitive* element = w.add(primID(kind), 200, 100);
    w.wire(EditedWindow::on(top, 5, 5), EditedWindow::on(element, 5, 5));
    // Kinds with one input take a wire on any row, so wiring the second source to NOT or LIGHT
    // would replace the first link instead of adding another.
    if (kindOf(primID(kind)).inputs == 2)
        w.wire(EditedWindow::on(bottom, 5, 5), EditedWindow::on(element, 5, 25));

    w.chooseFromMenu(EditedWindow::on(element, 5, 5), entry);

    QCOMPARE(element->getLink1(), keeps1 ? top : nullptr);
    QCOMPARE(element->getLink2(), keeps2 ? bottom : nullptr);
    QVERIFY(w.edited());
}

// The tool tip names the element as torvane-sim's --toggle and dumps number it.
void EditingTest::toolTipsDescribeTheElementUnderThePointer() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* gate = w.add(pAND, 40, 40);
    Primitive* toggle = w.add(pSWITCH, 120, 40);
    Primitive* clock = w.add(pCLOCK, 200, 40);
    // Rate 2 makes each level last 2 * 10 = 20 steps and the period 40 steps, which is 0.40 s at
    // 100 steps a second.
    clock->setRate(2);
    // Turns the switch on, so one of the three tips has to show a high level.
    w.window.hitSwitch(toggle);
    // Sends the tool tip event straight to the view, without waiting for the hover delay. It gives
    // an empty string when no tip is visible.
    const auto tipAt = [&w](TPoint p) {
        QHelpEvent hover(QEvent::ToolTip, w.onViewport(p), w.view()->mapToGlobal(w.onViewport(p)));
        QApplication::sendEvent(w.view(), &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Elements are numbered from 1 in the order they were added, and the number is used in both
    // the name and the description.
    QCOMPARE(tipAt(EditedWindow::on(gate, 5, 20)), "AND_1\nAND, element 1\nlevel: low (0)");
    QCOMPARE(tipAt(EditedWindow::on(toggle, 30, 30)),
             "SWITCH_2\nSWITCH, element 2\nlevel: high (1)");
    QCOMPARE(tipAt(EditedWindow::on(clock, 1, 1)),
             "CLOCK_3\nCLOCK, element 3\nlevel: low (0)\n"
             "rate 2: each level lasts 20 steps; period 40 steps = 0.40 s");
    // Off the elements the tip goes.
    tipAt(w.inView(300, 200));
    // Qt hides a tip after a short delay, so its disappearance is polled.
    QTRY_VERIFY(!QToolTip::isVisible());
}

// The period in steps depends on the rate alone, and the speed only turns it into time: 40 steps
// take 0.40 s at 100 a second and 4.0 s at 10. Maximum has no fixed speed, so no time is given.
void EditingTest::clockTimesAreAtTheWindowSpeed_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("times");
    QTest::newRow("as at first") << StepPacer::kDefaultSpeed
                                 << "each level lasts 20 steps; period 40 steps = 0.40 s";
    QTest::newRow("10 steps a second")
        << 10 << "each level lasts 20 steps; period 40 steps = 4.0 s";
    QTest::newRow("Maximum") << StepPacer::kMaximum << "each level lasts 20 steps; period 40 steps";
}

// Both the clock's tool tip and its rate dialog give the period at the speed the window
// runs at.
void EditingTest::clockTimesAreAtTheWindowSpeed() {
    QFETCH(int, speed);
    QFETCH(QString, times);
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* clock = w.add(pCLOCK, 200, 120);
    clock->setRate(2);
    w.window.setSpeed(speed);
    const QPoint at = w.onViewport(EditedWindow::on(clock, 5, 5));
    QHelpEvent hover(QEvent::ToolTip, at, w.view()->mapToGlobal(at));
    QApplication::sendEvent(w.view(), &hover);
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().endsWith("rate 2: " + times), qPrintable(QToolTip::text()));

    QString dialogText;
    // Set up before the menu is used, because choosing the entry blocks until the dialog closes.
    // The callback reads the text while the dialog is open, then cancels it.
    WhenShown dialog(openRateDialog, [&](QWidget& widget) {
        dialogText = static_cast<TRateDialog&>(widget).periodText();
        static_cast<TRateDialog&>(widget).reject();
    });
    w.chooseFromMenu(EditedWindow::on(clock, 5, 5), "Set Clk Rate");
    QVERIFY(dialog.happened());
    QCOMPARE(dialogText, times);
}

void EditingTest::changeSwitchTogglesAtOnce() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* toggle = w.add(pSWITCH, 200, 120);
    w.chooseFromMenu(EditedWindow::on(toggle, 5, 5), "Change Switch");
    QCOMPARE(toggle->getOutput(), Level(1));
    QCOMPARE(toggle->getIcon().id(), IDI_SWITCHON);
    // Taken with the switch on, to compare with the picture after it has been turned off again.
    const QImage onPicture = w.window.view().picture().copy();
    w.chooseFromMenu(EditedWindow::on(toggle, 5, 5), "Change Switch");
    QCOMPARE(toggle->getOutput(), Level(0));
    QCOMPARE(toggle->getIcon().id(), IDI_SWITCHOFF);
    // Each toggle is repainted at once.
    QVERIFY(w.window.view().picture() != onPicture);
}

// The thumb stands at 11 - rate, so the slow end is the bar's minimum: rate 1 shows 10, rate 4
// shows 7, rate 10 shows 1. Rates outside 1 to 10 show at the nearest end, 10 for rate 0 and 1 for
// rate 20. OK without moving the thumb must keep such a rate rather than replace it with the one
// shown.
void EditingTest::setClkRateThroughTheDialog_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("thumbShown");
    QTest::addColumn<int>("rateAfter");
    QTest::newRow("new clock, OK") << 1 << "ok" << 10 << 1;
    QTest::newRow("to Slow, OK") << 1 << "slow ok" << 10 << 10;
    QTest::newRow("shaft click, OK") << 1 << "shaft ok" << 10 << 10;
    QTest::newRow("to Slow, Cancel") << 4 << "slow cancel" << 7 << 4;
    QTest::newRow("to Slow, Escape") << 4 << "slow escape" << 7 << 4;
    QTest::newRow("to Slow, close box") << 4 << "slow close" << 7 << 4;
    QTest::newRow("rate 0 from a file, OK") << 0 << "ok" << 10 << 0;
    QTest::newRow("rate 20 from a file, OK") << 20 << "ok" << 1 << 20;
    QTest::newRow("rate 20 from a file, Cancel") << 20 << "cancel" << 1 << 20;
}

void EditingTest::setClkRateThroughTheDialog() {
    QFETCH(int, rate);
    QFETCH(QString, action);
    QFETCH(int, thumbShown);
    QFETCH(int, rateAfter);
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* clock = w.add(pCLOCK, 200, 120);
    clock->setRate(rate);
    // The rate above was set directly, as part of the setup. The edited check at the end has to
    // reflect the dialog alone.
    w.setUpDone();

    int shown = 0;
    WhenShown dialog(openRateDialog, [&](QWidget& widget) {
        auto& rateDialog = static_cast<TRateDialog&>(widget);
        QScrollBar* bar = rateDialog.rateScrollBar();
        // Read before the action moves the thumb, so it is the position the dialog opened with.
        shown = bar->value();
        if (action.startsWith("slow"))
            bar->setValue(bar->minimum());
        if (action.startsWith("shaft"))
            QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(bar, QStyle::SC_ScrollBarSubPage));
        // The end of the action string picks how the dialog closes. OK takes the new rate, while
        // cancel, Escape and the close box must all leave the old one.
        if (action.endsWith("ok"))
            QTest::keyClick(&widget, Qt::Key_Return);
        else if (action.endsWith("cancel"))
            rateDialog.reject();
        else if (action.endsWith("escape"))
            QTest::keyClick(&widget, Qt::Key_Escape);
        else
            rateDialog.close();
    });
    w.chooseFromMenu(EditedWindow::on(clock, 5, 5), "Set Clk Rate");

    QVERIFY(dialog.happened());
    QCOMPARE(shown, thumbShown);
    QCOMPARE(int(clock->getRate()), rateAfter);
    // The clock's period has to follow the rate, at 10 steps per unit, also for rates outside the
    // dialog's range.
    QCOMPARE(int(static_cast<CLOCK*>(clock)->getPeriod()), rateAfter * 10);
    // OK with an unchanged rate is not an edit, just like a cancelled dialog.
    QCOMPARE(w.edited(), rateAfter != rate);
}

// Thumb position 3 stands for rate 11 - 3 = 8, and opening the dialog again must turn 8 back into
// 3. The first helper is scoped so that it is gone before the second waits for the same dialog.
void EditingTest::setClkRateShowsTheRateSetLast() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* clock = w.add(pCLOCK, 200, 120);
    {
        WhenShown dialog(openRateDialog, [](QWidget& widget) {
            static_cast<TRateDialog&>(widget).rateScrollBar()->setValue(3);
            QTest::keyClick(&widget, Qt::Key_Return);
        });
        w.chooseFromMenu(EditedWindow::on(clock, 5, 5), "Set Clk Rate");
    }
    QCOMPARE(int(clock->getRate()), 8);
    int shown = 0;
    WhenShown again(openRateDialog, [&shown](QWidget& widget) {
        shown = static_cast<TRateDialog&>(widget).rateScrollBar()->value();
    });
    w.chooseFromMenu(EditedWindow::on(clock, 5, 5), "Set Clk Rate");
    QCOMPARE(shown, 3);
    QCOMPARE(int(clock->getRate()), 8);
}

void EditingTest::runningCircuitKeepsSteppingWhileTheDialogIsOpen() {
    EditedWindow w;
    QVERIFY(w.exposed);
    auto* clock = static_cast<CLOCK*>(w.add(pCLOCK, 200, 120));
    // A period of 100 steps, so the count cannot come round to where it was.
    clock->setRate(10);
    w.window.setPaused(false);
    // Both start at -1, which no clock count is expected to be. If the callback never ran they
    // would stay equal and the test would fail.
    int countWhenOpened = -1;
    int countBeforeClosing = -1;
    WhenShown dialog(openRateDialog, [&](QWidget&) {
        countWhenOpened = clock->getCount();
        // The wait runs the event loop inside the modal dialog, so the window's timer gets the
        // chance to tick. At 100 steps a second this is time for about 10 steps.
        QTest::qWait(100);
        countBeforeClosing = clock->getCount();
    });
    w.chooseFromMenu(EditedWindow::on(clock, 5, 5), "Set Clk Rate");
    QVERIFY(dialog.happened());
    QVERIFY(countBeforeClosing != countWhenOpened);
}

void EditingTest::rightClickDuringADragEndsIt() {
    EditedWindow w;
    QVERIFY(w.exposed);
    // The dragged element follows the pointer onto the other one; the other comes first in
    // the circuit, so the right-click finds it.
    Primitive* other = w.add(pSWITCH, 250, 150);
    Primitive* dragged = w.add(pAND, 40, 40);
    // The drag is still under way when the right button is pressed. The menu must end it first,
    // leave the dragged element where the pointer had brought it, and then act on the element
    // found there.
    w.press(EditedWindow::on(dragged, 5, 5));
    w.move(w.inView(100, 60));
    const TPoint onOther = EditedWindow::on(other, 5, 5);
    const auto offered = w.chooseFromMenu(onOther, "Change Switch");

    QCOMPARE(offered, (QStringList{"Delete Gate", "Change Switch", "Stop Watching", "Label..."}));
    QCOMPARE(other->getOutput(), Level(1));
    QVERIFY(!w.window.isDragging());
    QCOMPARE(dragged->getPosition(), onOther);
    // The rest of the drag does nothing.
    w.move(w.inView(160, 200));
    w.release(w.inView(160, 200));
    QCOMPARE(dragged->getPosition(), onOther);
    QCOMPARE(other->getPosition(), w.inView(250, 150));
}

void EditingTest::deletingTheDraggedElementEndsTheDrag() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* dragged = w.add(pAND, 40, 40);
    Primitive* other = w.add(pOR, 250, 150);
    w.press(EditedWindow::on(dragged, 5, 5));
    w.move(w.inView(100, 60));
    // The drag has put the element's corner at (100, 60), so (105, 65) is on it and the menu is
    // that of the element being dragged.
    w.chooseFromMenu(w.inView(105, 65), "Delete Gate");

    QCOMPARE(w.window.circuit().size(), std::size_t(1));
    QCOMPARE(w.window.gestures().element(), nullptr);
    // The user's hand finishes a drag whose element no longer exists. These events must not reach
    // the deleted element or move the one that is left.
    w.move(w.inView(160, 200));
    w.release(w.inView(160, 200));
    w.doubleClick(w.inView(5, 300));
    QCOMPARE(w.window.circuit().at(0), other);
    QCOMPARE(other->getPosition(), w.inView(250, 150));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void EditingTest::deletingTheWireSourceEndsTheWire() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* source = w.add(pHIGH, 40, 40);
    Primitive* target = w.add(pNOT, 250, 150);
    w.doubleClick(EditedWindow::on(source, 5, 5));
    w.move(w.inView(200, 100));
    // Deleting the element a wire starts from must also end the wire, or the next double-click
    // would link the target to a destroyed element.
    w.chooseFromMenu(EditedWindow::on(source, 5, 5), "Delete Gate");
    QVERIFY(!w.window.isLinking());

    // This double-click starts a wire from the target; it completes nothing.
    w.doubleClick(EditedWindow::on(target, 5, 5));
    QCOMPARE(target->getLink1(), nullptr);
    QVERIFY(w.window.isLinking());
    QCOMPARE(w.window.gestures().element(), target);
    // Moving on draws the rubber band once more, now from the target, after the old source has
    // been destroyed.
    w.move(w.inView(300, 300));
}

void EditingTest::rightClickOnEmptySpaceAbandonsTheWire() {
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* source = w.add(pHIGH, 40, 40);
    Primitive* target = w.add(pAND, 250, 150);
    w.doubleClick(EditedWindow::on(source, 5, 5));
    w.move(w.inView(200, 100));
    // No menu appears on empty space, but the right-click still drops the pending wire and
    // releases the mouse.
    QCOMPARE(w.chooseFromMenu(w.inView(200, 100), QString()), std::nullopt);
    QVERIFY(!w.window.isLinking());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    const QImage afterwards = w.window.view().picture().copy();
    w.window.Repaint();
    // Equal pictures before and after a full repaint mean that the rubber band had already been
    // removed.
    QVERIFY(afterwards == w.window.view().picture());

    // With the old wire gone, this begins a new one from the target and must not link it to the
    // earlier source.
    w.doubleClick(EditedWindow::on(target, 5, 5));
    QCOMPARE(target->getLink1(), nullptr);
    QCOMPARE(w.window.gestures().element(), target);
}

// main() needs just the class declaration, so the last two member functions can be defined after
// it.
QTEST_MAIN(EditingTest)
// A modal question must take the user's clicks: whatever gesture was under way has ended
// and let the mouse go by the time it shows.
void EditingTest::questionsOpenWithTheGestureEnded_data() {
    QTest::addColumn<bool>("wiring");
    QTest::newRow("during a wire") << true;
    QTest::newRow("during a drag") << false;
}

void EditingTest::questionsOpenWithTheGestureEnded() {
    QFETCH(bool, wiring);
    EditedWindow w;
    QVERIFY(w.exposed);
    Primitive* element = w.add(pAND, 40, 40);
    if (wiring) {
        w.doubleClick(EditedWindow::on(element, 5, 5));
        QVERIFY(w.window.isLinking());
    } else {
        w.press(EditedWindow::on(element, 5, 5));
        w.move(w.inView(90, 60));
        QVERIFY(w.window.isDragging());
    }
    // Both values start out as the failing ones, not over and still grabbed, so the checks below
    // cannot pass unless the callback has run.
    bool gestureOver = false;
    QWidget* grabber = w.view();
    // The state is sampled while the question is showing. After it closes it would be too late to
    // tell whether the gesture had ended before or after the user was asked. Clicking Cancel is
    // why confirmClose() returns false.
    ModalAnswerer user([&](QWidget* modal) {
        gestureOver = !w.window.isLinking() && !w.window.isDragging();
        grabber = QWidget::mouseGrabber();
        static_cast<QMessageBox*>(modal)->button(QMessageBox::Cancel)->click();
    });
    QVERIFY(!w.window.confirmClose());
    QCOMPARE(user.seen.size(), 1);
    QVERIFY(gestureOver);
    QCOMPARE(grabber, nullptr);
}

#include "EditingTest.moc"
