// The timing diagram as the user meets it: in the main window's dock, driven by the element
// menu, the mouse and the keys, drawn and exported.

#define QTEST_QPA_MOUSE_HANDLING

#include "ui/TimingDiagram.h"
#include "model/Circuit.h"
#include "model/ElementKinds.h"
#include "resources/CommandIds.h"
#include "tests/support/EditedWindow.h"
#include "tests/support/UiTestSupport.h"
#include "ui/MainFrame.h"
#include "ui/TVexaClient.h"
#include "ui/TimingDock.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// AND_1, LIGHT_2 (of the AND), SWITCH_3, NOT_4 (of itself: high at odd steps), CLOCK_5,
// LIGHT_6 (of the switch): the default rows are not in kind order.
constexpr const char* kMixed = "0 20 20\n3 5\n6 120 20\n1 0\n5 20 80\n0 0\n2 20 140\n4 0\n"
                               "7 20 200\n1\n0 0\n6 120 80\n3 0\n";

QStringList rowNames(const TimingRecording& recording) {
    QStringList names;
    for (std::size_t row = 0; row < recording.rows(); ++row)
        names << QString::fromStdString(recording.name(row));
    return names;
}

// The wire colours, as a trace and its read-out show them.
bool greenish(QColor c) {
    return c.green() > c.red() + 60 && c.green() > c.blue() + 60;
}
bool reddish(QColor c) {
    return c.red() > c.green() + 60 && c.red() > c.blue() + 60;
}

int countIn(const QImage& image, const QRect& area, bool (*is)(QColor)) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += is(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// Collects the parts of a widget that it paints.
class PaintedRegion final : public QObject {
public:
    PaintedRegion(QWidget& watched, QRegion& into) : region(into) {
        watched.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion& region;
};

// A diagram of its own simulation, shown at a known size.
struct ShownDiagram {
    explicit ShownDiagram(const char* circuit) {
        if (!simulation.readText(circuit).ok())
            qFatal("the test's circuit does not read");
        diagram.resize(900, 300);
        diagram.show();
        exposed = QTest::qWaitForWindowExposed(&diagram);
    }
    void step(uint64_t n) {
        simulation.step(n);
        diagram.recordingChanged();
    }
    QImage picture() { return diagram.grab().toImage(); }
    QPoint nameOf(std::size_t row) const {
        return {8, diagram.rowTop(row) + diagram.rowHeight() / 2};
    }

    Simulation simulation;
    TimingRecording recording{simulation};
    TimingDiagram diagram{recording};
    bool exposed = false;
};

} // namespace

class TimingDiagramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() {
        QTest::addColumn<QPoint>("scroll");
        QTest::newRow("unscrolled") << QPoint(0, 0);
    }

    // Each window has its own diagram; the dock shows the active window's while it has it
    // shown, and closing the dock hides it as the command does.
    void theDockShowsTheActiveWindowsDiagramWithTheDefaultRowsInCircuitOrder() {
        QTemporaryDir folder;
        const QString path = folder.filePath("mixed.cir");
        writeFile(path, kMixed);
        MainFrame frame;
        frame.client()->setFileChooser(noDialogs());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(frame.client()->openFile(path));
        TVexaChild* first = frame.client()->activeChild();
        TimingDock* dock = frame.timingDiagramDock();
        QVERIFY(!dock->isVisible());
        QVERIFY(!frame.action(CM_EXPORTDIAGRAM)->isEnabled());

        frame.action(CM_TIMINGDIAGRAM)->trigger();
        QVERIFY(dock->isVisible());
        QCOMPARE(dock->window(), first);
        QVERIFY(first->timingDiagram()->isVisible());
        QCOMPARE(rowNames(first->timingRecording()),
                 QStringList({"LIGHT_2", "SWITCH_3", "CLOCK_5", "LIGHT_6"}));
        QVERIFY(frame.action(CM_TIMINGDIAGRAM)->isChecked());
        QVERIFY(frame.action(CM_EXPORTDIAGRAM)->isEnabled());
        QVERIFY(!first->isModified());

        frame.action(CM_CREATECHILD)->trigger();
        TVexaChild* second = frame.client()->activeChild();
        QVERIFY(second != first);
        QVERIFY(!dock->isVisible());
        QVERIFY(!frame.action(CM_TIMINGDIAGRAM)->isChecked());
        QVERIFY(!frame.action(CM_EXPORTDIAGRAM)->isEnabled());

        frame.client()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
        QVERIFY(dock->isVisible());
        QCOMPARE(dock->window(), first);
        dock->close();
        QVERIFY(!first->timingDiagramShown());
        QVERIFY(!frame.action(CM_TIMINGDIAGRAM)->isChecked());

        // A window closed with its diagram in the dock takes the diagram along.
        frame.action(CM_TIMINGDIAGRAM)->trigger();
        QPointer<TimingDiagram> diagram = first->timingDiagram();
        first->parentWidget()->close();
        QTRY_VERIFY(diagram.isNull());
        QVERIFY(!dock->isVisible() || dock->window() != nullptr);
    }

    // Watching is no edit: no modified mark, nothing to undo.
    void watchAndStopWatchingFromTheElementMenuOneOrTheSelection() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* toggle = w.add(pSWITCH, 20, 20);
        Primitive* gate = w.add(pAND, 120, 20);
        Primitive* light = w.add(pLIGHT, 220, 20);
        w.window.undoStack().setClean();
        const int edits = w.window.undoStack().count();
        w.window.toggleTimingDiagram();
        const TimingRecording& recording = w.window.timingRecording();
        QCOMPARE(rowNames(recording), QStringList({"SWITCH_1", "LIGHT_3"}));

        const std::optional<QStringList> offered =
            w.chooseFromMenu(EditedWindow::on(gate, 16, 16), "Watch");
        QVERIFY(offered && offered->contains("Watch"));
        QCOMPARE(rowNames(recording), QStringList({"SWITCH_1", "LIGHT_3", "AND_2"}));
        w.chooseFromMenu(EditedWindow::on(toggle, 16, 16), "Stop Watching");
        w.chooseFromMenu(EditedWindow::on(light, 16, 16), "Stop Watching");
        QCOMPARE(rowNames(recording), QStringList({"AND_2"}));

        // The selection is watched at once, in circuit order, none twice.
        w.window.select({toggle, gate, light});
        w.chooseFromMenu(EditedWindow::on(light, 16, 16), "Watch");
        QCOMPARE(rowNames(recording), QStringList({"AND_2", "LIGHT_3", "SWITCH_1"}));
        w.chooseFromMenu(EditedWindow::on(toggle, 16, 16), "Stop Watching");
        QCOMPARE(rowNames(recording), QStringList());
        QVERIFY(!w.window.isModified());
        QCOMPARE(w.window.undoStack().count(), edits);
    }

    // Dragging a name and dropping it between two rows puts its row there.
    void rowsMoveByDraggingTheirNames() {
        ShownDiagram d("5 0 0\n0 0\n6 40 0\n1 0\n7 80 0\n1\n0 0\n");
        QVERIFY(d.exposed);
        QCOMPARE(rowNames(d.recording), QStringList({"SWITCH_1", "LIGHT_2", "CLOCK_3"}));
        const auto drag = [&](std::size_t row, int toY) {
            QTest::mousePress(&d.diagram, Qt::LeftButton, {}, d.nameOf(row));
            QTest::mouseMove(&d.diagram, QPoint(8, toY));
            QTest::mouseRelease(&d.diagram, Qt::LeftButton, {}, QPoint(8, toY));
        };
        drag(0, d.diagram.rowTop(3));
        QCOMPARE(rowNames(d.recording), QStringList({"LIGHT_2", "CLOCK_3", "SWITCH_1"}));
        drag(2, d.diagram.rowTop(0) + 2);
        QCOMPARE(rowNames(d.recording), QStringList({"SWITCH_1", "LIGHT_2", "CLOCK_3"}));
        drag(0, d.diagram.rowTop(2));
        QCOMPARE(rowNames(d.recording), QStringList({"LIGHT_2", "SWITCH_1", "CLOCK_3"}));
    }

    // A click sets the cursor on the step under the pointer; each row's level column shows
    // that step's recorded level in its wire colour; Shift+click sets the second cursor.
    void theCursorReadsTheRecordedLevelOfTheStepClicked() {
        ShownDiagram d("2 0 0\n1 0\n5 40 0\n0 0\n");
        QVERIFY(d.exposed);
        d.recording.watch(*d.simulation.circuit().at(0));
        QCOMPARE(rowNames(d.recording), QStringList({"SWITCH_2", "NOT_1"}));
        d.step(30);
        QVERIFY(d.diagram.stepWidth() >= 2);
        QCOMPARE(d.diagram.firstShown(), uint64_t{0});
        // The wave itself: the blinker low through step 0's column, high through step 1's.
        const QImage wave = d.picture();
        const int highLine = d.diagram.rowTop(1) + d.diagram.highOffset();
        // (The edges' pens are two pixels wide.)
        for (int x = d.diagram.columnOf(0); x < d.diagram.columnOf(1) - 1; ++x)
            QVERIFY2(!greenish(wave.pixelColor(x, highLine)), qPrintable(QString::number(x)));
        for (int x = d.diagram.columnOf(1) + 1; x < d.diagram.columnOf(2) - 1; ++x)
            QVERIFY2(greenish(wave.pixelColor(x, highLine)), qPrintable(QString::number(x)));
        for (const uint64_t step : {uint64_t{7}, uint64_t{12}, uint64_t{30}}) {
            const int x = d.diagram.columnOf(step) + static_cast<int>(d.diagram.stepWidth() / 2);
            QTest::mouseClick(&d.diagram, Qt::LeftButton, {}, QPoint(x, d.diagram.rowTop(0) + 4));
            QCOMPARE(d.diagram.cursor(), std::optional(step));
            const QImage shown = d.picture();
            const QRect levelColumn(d.diagram.columnOf(d.diagram.firstShown()) - 24,
                                    d.diagram.rowTop(1), 20, d.diagram.rowHeight());
            const bool high = step % 2 == 1;
            QCOMPARE(d.recording.level(1, step), high ? Trace::High : Trace::Low);
            QVERIFY2(countIn(shown, levelColumn, high ? greenish : reddish) > 0,
                     qPrintable(QString::number(step)));
            QCOMPARE(countIn(shown, levelColumn, high ? reddish : greenish), 0);
            const QRect switchLevel = levelColumn.translated(0, -d.diagram.rowHeight());
            QVERIFY(countIn(shown, switchLevel, reddish) > 0);
            QCOMPARE(countIn(shown, switchLevel, greenish), 0);
        }
        QTest::mouseClick(&d.diagram, Qt::LeftButton, Qt::ShiftModifier,
                          QPoint(d.diagram.columnOf(20) + 1, d.diagram.rowTop(1) + 4));
        QCOMPARE(d.diagram.cursor(0), std::optional(uint64_t{30}));
        QCOMPARE(d.diagram.cursor(1), std::optional(uint64_t{20}));
        QVERIFY2(!d.diagram.following(), "the cursor stays in view");
    }

    // Zoomed out far, one step's pulse among a hundred thousand still shows as an edge in
    // the column that holds it, on screen and in the exported picture.
    void aZoomedOutColumnShowsTheChangeInsideIt() {
        ShownDiagram d("5 0 0\n0 0\n");
        QVERIFY(d.exposed);
        d.recording.choose();
        Primitive& toggle = *d.simulation.circuit().at(0);
        d.step(60000);
        d.simulation.toggle(toggle);
        d.step(1);
        d.simulation.toggle(toggle);
        d.step(40000);
        while (d.diagram.stepWidth() > 1.0 / 256)
            QTest::keyClick(&d.diagram, Qt::Key_Minus);
        QVERIFY(d.diagram.firstShown() <= 60001);
        const int pulse = d.diagram.columnOf(60001);
        const int top = d.diagram.rowTop(0);
        QImage picture(d.diagram.pictureSize(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        d.diagram.paintPicture(painter, false);
        painter.end();
        for (const QImage& shown : {d.picture(), picture}) {
            // The edge's pen is two pixels wide.
            const QRect edge(pulse - 1, top + d.diagram.highOffset(), 3,
                             d.diagram.lowOffset() - d.diagram.highOffset());
            for (int y = edge.top(); y < edge.bottom(); y += 3)
                QVERIFY2(countIn(shown, QRect(edge.left(), y, 3, 1), greenish) > 0,
                         qPrintable(QString::number(y)));
            for (const int x : {pulse - 20, pulse + 20}) {
                QVERIFY(!greenish(shown.pixelColor(x, top + d.diagram.highOffset())));
                QVERIFY(reddish(shown.pixelColor(x, top + d.diagram.lowOffset())));
            }
        }
    }

    // Reset starts a new recording: the old levels and cursors are gone.
    void resetClearsTheDiagram() {
        EditedWindow w;
        QVERIFY(w.exposed);
        w.add(pCLOCK, 20, 20);
        w.window.toggleTimingDiagram();
        // Shown on its own, as no dock holds it here; the window still deletes it.
        TimingDiagram& diagram = *w.window.timingDiagram();
        diagram.setParent(nullptr);
        diagram.resize(900, 200);
        diagram.show();
        QVERIFY(QTest::qWaitForWindowExposed(&diagram));
        for (int i = 0; i < 40; ++i)
            w.window.advance();
        QTest::mouseClick(&diagram, Qt::LeftButton, {},
                          QPoint(diagram.columnOf(25) + 1, diagram.rowTop(0) + 4));
        QVERIFY(diagram.cursor());
        const QRect laterSteps(diagram.columnOf(diagram.firstShown() + 2), diagram.rowTop(0), 200,
                               diagram.rowHeight());
        QVERIFY(countIn(diagram.grab().toImage(), laterSteps, greenish) > 0);

        w.window.resetCircuit();
        QCOMPARE(w.window.timingRecording().newest(), uint64_t{0});
        QCOMPARE(w.window.timingRecording().level(0, 25), Trace::NotRecorded);
        QVERIFY(!diagram.cursor());
        QCOMPARE(diagram.firstShown(), uint64_t{0});
        const QImage after = diagram.grab().toImage();
        QCOMPARE(countIn(after, laterSteps, greenish), 0);
        QCOMPARE(countIn(after, laterSteps, reddish), 0);
    }

    // Deleting an element takes its row away; undo brings it back in its place, the steps
    // while it was gone not recorded. A row whose element an edit freed for good stays away.
    void undoBringsADeletedRowBack() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* toggle = w.add(pSWITCH, 20, 20);
        Primitive* light = w.add(pLIGHT, 120, 20);
        w.window.linkElements(toggle, light, Input::One);
        w.window.toggleTimingDiagram();
        const TimingRecording& recording = w.window.timingRecording();
        w.window.hitSwitch(toggle);
        for (int i = 0; i < 3; ++i)
            w.window.advance();
        w.window.select({toggle});
        w.window.deleteSelection();
        QCOMPARE(rowNames(recording), QStringList({"LIGHT_1"}));
        w.window.advance();
        w.window.advance();
        w.window.undo();
        w.window.advance();
        QCOMPARE(rowNames(recording), QStringList({"SWITCH_1", "LIGHT_2"}));
        QCOMPARE(recording.level(0, 3), Trace::High);
        QCOMPARE(recording.span(0, 4, 5), Trace::NotRecorded);
        QCOMPARE(recording.level(0, 6), Trace::High);
        QCOMPARE(recording.span(1, 0, 6), Trace::Mixed); // the light, never away

        // Added, watched, undone, and an edit instead: that element is gone for good.
        Primitive* added = w.window.AddElement(pSWITCH, w.inView(20, 120));
        w.window.select({added});
        w.chooseFromMenu(EditedWindow::on(added, 16, 16), "Watch");
        QCOMPARE(recording.rows(), std::size_t{3});
        w.window.undo();
        QCOMPARE(recording.rows(), std::size_t{2});
        // The edit frees the undone element; the element after it may take its memory.
        Primitive* next = w.window.AddElement(pAND, w.inView(120, 120));
        Primitive* after = w.window.AddElement(pSWITCH, w.inView(220, 120));
        QVERIFY(next && after);
        QVERIFY(!recording.watches(*next));
        QVERIFY(!recording.watches(*after));
        QCOMPARE(rowNames(recording), QStringList({"SWITCH_1", "LIGHT_2"}));
    }

    // File > Export Timing Diagram writes what the diagram shows, every row, as chosen.
    void exportWritesThePictureAsChosen() {
        QTemporaryDir folder;
        auto chooserOwned = std::make_shared<ScriptedFileChooser>();
        ScriptedFileChooser& chooser = *chooserOwned;
        TVexaChild window(chooserOwned);
        window.AddElement(pCLOCK, TPoint(20, 20));
        window.toggleTimingDiagram();
        const TimingDiagram& diagram = *window.timingDiagram();
        for (int i = 0; i < 40; ++i)
            window.advance();
        const QSize size = diagram.pictureSize();

        chooser.pictureAnswers << folder.filePath("colour.png");
        QVERIFY(window.exportDiagramPicture());
        QCOMPARE(chooser.pictureSuggestions.last(),
                 QDir::current().filePath("Untitled-timing.png"));
        const QImage colour(folder.filePath("colour.png"));
        QCOMPARE(colour.size(), size);
        QVERIFY(countIn(colour, colour.rect(), greenish) > 0);
        QVERIFY(countIn(colour, colour.rect(), reddish) > 0);
        QCOMPARE(colour.pixelColor(0, 0), QColor(Qt::white));

        chooser.pictureOptionsAnswer =
            picture_export::Options{.margin = 10, .transparent = true, .blackAndWhite = true};
        chooser.pictureAnswers << folder.filePath("plain.png");
        QVERIFY(window.exportDiagramPicture());
        const QImage plain(folder.filePath("plain.png"));
        QCOMPARE(plain.size(), size + QSize(20, 20));
        QCOMPARE(countIn(plain, plain.rect(), greenish), 0);
        QCOMPARE(countIn(plain, plain.rect(), reddish), 0);
        QCOMPARE(plain.pixelColor(0, 0).alpha(), 0);

        chooser.pictureOptionsAnswer = picture_export::Options{};
        chooser.pictureAnswers << folder.filePath("diagram.svg");
        QVERIFY(window.exportDiagramPicture());
        QSvgRenderer svg(folder.filePath("diagram.svg"));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBoxF(), QRectF(QPointF(), size));
        QImage rendered(size, QImage::Format_RGB32);
        rendered.fill(Qt::white);
        QPainter painter(&rendered);
        svg.render(&painter);
        painter.end();
        QVERIFY(countIn(rendered, rendered.rect(), greenish) > 0);
        QFile text(folder.filePath("diagram.svg"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        QVERIFY(text.readAll().contains("CLOCK_1"));

        chooser.pictureAnswers << QString();
        QVERIFY(!window.exportDiagramPicture());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 QStringList({"colour.png", "diagram.svg", "plain.png"}));
    }

    // While the circuit runs, steps redraw the scale and the traces, which follow the newest
    // step; the names, the read-out and the scroll bars (once the recording is full, its
    // range stays) are left as they are.
    void stepsRedrawOnlyTheTraces() {
        ShownDiagram d("5 0 0\n0 0\n");
        QVERIFY(d.exposed);
        d.step(TimingRecording::kCapacity + 10);
        QTest::qWait(50);
        QRegion painted;
        PaintedRegion watch(d.diagram, painted);
        d.simulation.step(1000);
        d.diagram.stepsRecorded();
        QTest::qWait(50);
        QVERIFY(d.diagram.firstShown() > TimingRecording::kCapacity + 900);
        const int traceLeft = d.diagram.columnOf(d.diagram.firstShown());
        const QRect traces(traceLeft, d.diagram.rowTop(0) - 4, 100, d.diagram.rowHeight());
        QVERIFY(painted.contains(traces));
        QVERIFY(!painted.intersects(QRect(0, 0, traceLeft, d.diagram.height())));
        QVERIFY(!painted.intersects(QRect(0, 0, d.diagram.width(), 4)));
        QVERIFY(!painted.intersects(QRect(0, d.diagram.height() - 4, d.diagram.width(), 4)));
    }

    // A row added while the diagram was hidden is measured and named when it shows again.
    void aRowAddedWhileHiddenIsNamedWhenShown() {
        ShownDiagram d("2 0 0\n1 0\n5 40 0\n0 0\n");
        QVERIFY(d.exposed);
        d.diagram.hide();
        d.recording.watch(*d.simulation.circuit().at(0));
        d.diagram.show();
        const QImage shown = d.picture();
        const QRect name(4, d.diagram.rowTop(1) + 2, 40, d.diagram.rowHeight() - 4);
        // The second row lies on the band colour.
        const QColor band = d.diagram.palette().alternateBase().color();
        QVERIFY(countIn(shown, name, [](QColor c) { return c.lightness() < 128; }) > 0);
        QVERIFY(band.lightness() >= 128);
        QCOMPARE(rowNames(d.recording), QStringList({"SWITCH_2", "NOT_1"}));
    }
};

QTEST_MAIN(TimingDiagramTest)
#include "TimingDiagramTest.moc"
