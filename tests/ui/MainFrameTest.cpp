// The main window as the user meets it: menu, tool bar, status bar, hints, which
// commands can be chosen, and the Window menu.

#include "ui/MainFrame.h"
#include "model/ElementKinds.h"
#include "resources/CommandIds.h"
#include "tests/support/UiTestSupport.h"
#include "ui/Globals.h"
#include "ui/StatusLine.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Menu items as "text" or "-" for a separator.
QStringList itemTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* item : menu->actions())
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return texts;
}

QMenu* popup(MainFrame& frame, const QString& title) {
    for (QAction* entry : frame.menuBar()->actions())
        if (entry->text() == title)
            return entry->menu();
    return nullptr;
}

const QList<uint16_t> kAlwaysEnabled{CM_CREATECHILD, CM_FILEOPEN, CM_EXIT, CM_HELPABOUT};
const QList<uint16_t> kNeedWindow{
    CM_FILESAVE, CM_FILESAVEAS, CM_ADDAND,       CM_ADDOR,        CM_ADDNOT,  CM_ADDHIGH,
    CM_ADDLOW,   CM_ADDCLOCK,   CM_ADDSWITCH,    CM_ADDLIGHT,     CM_RUNSTOP, CM_STEP,
    CM_RESET,    CM_CASCADE,    CM_TILECHILDREN, CM_ARRANGEICONS, CM_CLOSEALL};

QToolButton* button(MainFrame& frame, uint16_t commandId) {
    return qobject_cast<QToolButton*>(frame.toolBar()->widgetForAction(frame.action(commandId)));
}

void sendEnter(QWidget* widget) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

} // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFrame> frame;

private slots:
    void init() {
        frame = std::make_unique<MainFrame>();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
    void cleanup() { frame.reset(); }

    void menuHasItsFivePopupsInOrder() {
        QStringList titles;
        for (QAction* entry : frame->menuBar()->actions())
            titles << entry->text();
        QCOMPARE(titles, QStringList({"&File", "&Circuit", "&Add", "&Window", "&Help"}));
        QCOMPARE(itemTexts(popup(*frame, "&File")),
                 QStringList({"&New", "&Open", "&Save", "Save &as", "-", "E&xit"}));
        QCOMPARE(itemTexts(popup(*frame, "&Circuit")),
                 QStringList({"&Run/Stop", "&Step", "Rese&t"}));
        QCOMPARE(
            itemTexts(popup(*frame, "&Add")),
            QStringList({"&AND", "&OR", "&NOT", "&HIGH", "&LOW", "&CLOCK", "&SWITCH", "&LIGHT"}));
        QCOMPARE(itemTexts(popup(*frame, "&Window")),
                 QStringList({"&Cascade", "&Tile", "&Arrange Icons", "-", "Close &all"}));
        QCOMPARE(itemTexts(popup(*frame, "&Help")), QStringList({"&About"}));
        // Menu items carry no pictures, only the buttons do.
        QVERIFY(!frame->action(CM_RUNSTOP)->isIconVisibleInMenu());
    }

    void startsEmptyWithCaptionToolBarAndStatusBar() {
        QCOMPARE(frame->windowTitle(), QStringLiteral("Torvane"));
        QVERIFY(frame->client()->circuitWindows().isEmpty());
        QCOMPARE(statusLine, frame->status());
        QCOMPARE(statusLine->text(), QString());
        QStringList labels;
        for (QLabel* label : frame->status()->findChildren<QLabel*>())
            labels << label->text();
        QVERIFY(labels.contains("CAPS"));
        QVERIFY(labels.contains("NUM"));

        const QList<QAction*> tools = frame->toolBar()->actions();
        QCOMPARE(tools.size(), 5);
        QCOMPARE(tools[0], frame->action(CM_CREATECHILD));
        QCOMPARE(frame->toolBar()->widgetForAction(tools[1])->width(), 8);
        QCOMPARE(tools[2], frame->action(CM_RUNSTOP));
        QCOMPARE(tools[3], frame->action(CM_STEP));
        QCOMPARE(tools[4], frame->action(CM_RESET));
        for (uint16_t id : {CM_CREATECHILD, CM_RUNSTOP, CM_STEP, CM_RESET})
            QVERIFY(!frame->action(id)->icon().isNull());
    }

    void circuitCommandsAreGrayedExactlyWhileNoWindowIsOpen() {
        auto checkStates = [&](bool haveWindow) {
            for (uint16_t id : kAlwaysEnabled)
                QVERIFY2(frame->action(id)->isEnabled(), qPrintable(frame->action(id)->text()));
            for (uint16_t id : kNeedWindow)
                QVERIFY2(frame->action(id)->isEnabled() == haveWindow,
                         qPrintable(frame->action(id)->text()));
            for (uint16_t id : {CM_RUNSTOP, CM_STEP, CM_RESET})
                QCOMPARE(button(*frame, id)->isEnabled(), haveWindow);
            QVERIFY(button(*frame, CM_CREATECHILD)->isEnabled());
        };
        checkStates(false);

        frame->action(CM_CREATECHILD)->trigger();
        QCOMPARE(frame->client()->circuitWindows().size(), 1);
        checkStates(true);
        frame->action(CM_CREATECHILD)->trigger();
        frame->client()->activeSubWindow()->close();
        checkStates(true);
        frame->client()->activeSubWindow()->close();
        QTRY_VERIFY(!frame->action(CM_FILESAVE)->isEnabled());
        QVERIFY(frame->client()->circuitWindows().isEmpty());
        checkStates(false);
    }

    void highlightedMenuItemShowsItsHint_data() {
        QTest::addColumn<QString>("popupTitle");
        QTest::addColumn<int>("commandId");
        QTest::addColumn<QString>("hint");
        const struct {
            const char* popup;
            uint16_t id;
            const char* hint;
        } rows[] = {
            {"&Add", CM_ADDAND, "Add new AND gate"},
            {"&Add", CM_ADDOR, "Add new OR gate"},
            {"&Add", CM_ADDNOT, "Add new NOT gate"},
            {"&Add", CM_ADDHIGH, "Add new HIGH primitve"},
            {"&Add", CM_ADDLOW, "Add new LOW primitive"},
            {"&Add", CM_ADDCLOCK, "Add new CLOCK"},
            {"&Add", CM_ADDSWITCH, "Add new SWITCH"},
            {"&Add", CM_ADDLIGHT, "Add new LIGHT"},
            {"&Circuit", CM_RUNSTOP, "Toggle running of circuit"},
            {"&Circuit", CM_STEP, "Step System Clock"},
            {"&Circuit", CM_RESET, "Reset All Elements in Active Window"},
            {"&File", CM_CREATECHILD, "Creates new circuit window"},
            {"&File", CM_FILEOPEN, "Locate and Open a file"},
            {"&File", CM_FILESAVE, "Save the file in the active window"},
            {"&File", CM_FILESAVEAS, "Save the file in the active window under a new name"},
            {"&File", CM_EXIT, "Quit"},
            {"&Help", CM_HELPABOUT, "DIsplay Version Info"},
            {"&Window", CM_TILECHILDREN, "Tile open windows"},
            {"&Window", CM_CASCADE, ""},
            {"&Window", CM_CLOSEALL, ""},
        };
        for (const auto& row : rows)
            QTest::newRow(row.hint[0] ? row.hint : "no hint")
                << row.popup << int(row.id) << QString::fromLatin1(row.hint);
    }

    void highlightedMenuItemShowsItsHint() {
        QFETCH(QString, popupTitle);
        QFETCH(int, commandId);
        QFETCH(QString, hint);
        frame->action(CM_CREATECHILD)->trigger(); // so that every item can be highlighted
        statusLine->SetText("Circuit was stepped");
        QMenu* menu = popup(*frame, popupTitle);
        frame->menuBar()->setActiveAction(menu->menuAction());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(frame->action(uint16_t(commandId)));
        QCOMPARE(frame->statusBar()->currentMessage(), hint);

        menu->hide();
        QCOMPARE(frame->statusBar()->currentMessage(), QString());
        QCOMPARE(statusLine->text(), QStringLiteral("Circuit was stepped"));
    }

    // The hint covers the status text only while the pointer rests on the button.
    void buttonHintShowsOverTheStatusTextAndGivesItBack() {
        statusLine->SetText("Circuit Paused");
        QLabel* textArea = nullptr;
        for (QLabel* label : frame->status()->findChildren<QLabel*>())
            if (label->text() == "Circuit Paused")
                textArea = label;
        QVERIFY(textArea);

        for (auto [id, hint] : {std::pair{CM_STEP, "Step System Clock"},
                                std::pair{CM_CREATECHILD, "Creates new circuit window"}}) {
            sendEnter(button(*frame, id));
            QCOMPARE(frame->statusBar()->currentMessage(), QString(hint));
            QVERIFY(!textArea->isVisible());
            sendLeave(button(*frame, id));
            QCOMPARE(frame->statusBar()->currentMessage(), QString());
            QVERIFY(textArea->isVisible());
            QCOMPARE(statusLine->text(), QStringLiteral("Circuit Paused"));
        }
    }

    void windowMenuListsTheOpenWindowsAndActivatesThePickedOne() {
        TVexaChild* first = frame->client()->InitChild();
        TVexaChild* second = frame->client()->InitChild();
        second->setCurrentFile("/tmp/second.cir");
        QCOMPARE(frame->client()->activeChild(), second);

        QMenu* menu = frame->windowMenu();
        menu->popup(frame->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(itemTexts(menu), QStringList({"&Cascade", "&Tile", "&Arrange Icons", "-",
                                               "Close &all", "-", "&1 Untitled", "&2 second.cir"}));
        const QList<QAction*> items = menu->actions();
        QVERIFY(items[7]->isChecked());
        QVERIFY(!items[6]->isChecked());
        items[6]->trigger();
        menu->hide();
        QCOMPARE(frame->client()->activeChild(), first);

        // Opened again, the list is built afresh rather than added to.
        second->parentWidget()->close();
        menu->popup(frame->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(itemTexts(menu).mid(5), QStringList({"-", "&1 Untitled"}));
        menu->hide();
    }

    void windowCommandsArrangeAndCloseTheCircuitWindows() {
        for (int i = 0; i < 3; ++i)
            frame->client()->InitChild();
        QList<QMdiSubWindow*> windows = frame->client()->subWindowList();

        frame->action(CM_CASCADE)->trigger();
        QVERIFY(windows[0]->pos() != windows[1]->pos());
        QVERIFY(windows[1]->pos() != windows[2]->pos());

        frame->action(CM_TILECHILDREN)->trigger();
        QVERIFY(!windows[0]->geometry().intersects(windows[1]->geometry()));

        windows[0]->showMinimized();
        windows[2]->showMinimized();
        windows[0]->move(200, 100);
        frame->action(CM_ARRANGEICONS)->trigger();
        const int bottom = frame->client()->viewport()->height();
        QCOMPARE(windows[0]->geometry().bottomLeft(), QPoint(0, bottom - 1));
        QCOMPARE(windows[2]->geometry().bottomLeft(), QPoint(windows[0]->width(), bottom - 1));

        frame->action(CM_CLOSEALL)->trigger();
        QTRY_VERIFY(!frame->action(CM_CLOSEALL)->isEnabled());
        QVERIFY(frame->client()->circuitWindows().isEmpty());
    }

    void exitClosesTheMainWindowWithUnchangedCircuits() {
        frame->client()->InitChild();
        ModalAnswerer noQuestions = ModalAnswerer::pressing(QMessageBox::Cancel);
        frame->action(CM_EXIT)->trigger();
        QVERIFY(!frame->isVisible());
        QVERIFY(noQuestions.seen.isEmpty());
    }
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
