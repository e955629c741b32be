// The main window as the user meets it: menu, tool bar, status bar, hints, which
// commands can be chosen, and the Window menu.

#include "ui/MainFrame.h"
#include "model/ElementKinds.h"
#include "resources/CommandIds.h"
#include "tests/support/UiTestSupport.h"
#include "ui/ExamplesDialog.h"
#include "ui/Globals.h"
#include "ui/StatusLine.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMultiHash>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Menu items as "text" or "-" for a separator.
QStringList itemTexts(QMenu* menu) {
    QStringList texts;
    // A separator becomes "-", so a comparison with the result pins where the groups break as well
    // as the items. The texts keep their ampersands, which means a moved mnemonic fails the
    // comparison just as a changed word does.
    for (QAction* item : menu->actions())
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return texts;
}

// The title is matched with its ampersand, as in "&File". An unknown title gives null, and the
// callers below use the result without looking, so pass a title that menuHasItsPopupsInOrder
// lists.
QMenu* popup(MainFrame& frame, const QString& title) {
    for (QAction* entry : frame.menuBar()->actions())
        if (entry->text() == title)
            return entry->menu();
    return nullptr;
}

// Commands that must be enabled with and without a circuit window; checkStates goes through them
// in both situations.
const QList<uint16_t> kAlwaysEnabled{CM_CREATECHILD, CM_FILEOPEN, CM_EXIT, CM_HELPABOUT};
// Commands whose enabled state must equal "a circuit window is open". The Edit commands are left
// out because a window is not enough for them: they also depend on the selection, the undo stack
// or the clipboard, and editCommandsAreEnabledOnlyWhenTheyCanAct covers them.
const QList<uint16_t> kNeedWindow{
    CM_FILECLOSE,    CM_FILESAVE, CM_FILESAVEAS,    CM_ADDAND,        CM_ADDOR,
    CM_ADDNOT,       CM_ADDHIGH,  CM_ADDLOW,        CM_ADDCLOCK,      CM_ADDSWITCH,
    CM_ADDLIGHT,     CM_ADDXOR,   CM_ADDNAND,       CM_ADDNOR,        CM_ADDXNOR,
    CM_RUNSTOP,      CM_STEP,     CM_RESET,         CM_CASCADE,       CM_TILECHILDREN,
    CM_ARRANGEICONS, CM_CLOSEALL, CM_EXPORTPICTURE, CM_EXPORTVERILOG, CM_PRINT,
    CM_ZOOMIN,       CM_ZOOMOUT,  CM_ZOOMACTUAL,    CM_FITCIRCUIT};

// The tool bar makes the button itself from the action, so it has to be looked up through the
// action. For a command that is not on the tool bar the result is null.
QToolButton* button(MainFrame& frame, uint16_t commandId) {
    return qobject_cast<QToolButton*>(frame.toolBar()->widgetForAction(frame.action(commandId)));
}

// The event goes straight to the widget, so the outcome does not depend on where the real pointer
// is. sendEvent returns after the event was handled, which lets the caller check the status bar on
// the next line.
void sendEnter(QWidget* widget) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(widget, &enter);
}

// Counterpart of sendEnter; a leave event carries no position, so a plain QEvent will do.
void sendLeave(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each of them and around
// each row of a _data slot. Every test therefore starts with a new main window without circuits,
// and none may count on windows, selections or undo steps from another.
class MainFrameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFrame> frame;

private slots:
    // Waiting for exposure matters because later checks read visibility, geometry and focus, which
    // are not settled right after show(). If the wait fails, Qt Test skips the test function.
    void init() {
        frame = std::make_unique<MainFrame>();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
    // Runs after a failed test too, so the next init does not meet a window left over from it.
    void cleanup() { frame.reset(); }

    // The popups of old keep their order and items; Edit comes in after File, View after Add.
    void menuHasItsPopupsInOrder() {
        QStringList titles;
        for (QAction* entry : frame->menuBar()->actions())
            titles << entry->text();
        QCOMPARE(titles,
                 QStringList({"&File", "&Edit", "&Circuit", "&Add", "&View", "&Window", "&Help"}));
        QCOMPARE(itemTexts(popup(*frame, "&Edit")),
                 QStringList({"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "&Duplicate",
                              "&Delete", "&Label...", "-", "Select &All"}));
        QCOMPARE(
            itemTexts(popup(*frame, "&File")),
            QStringList({"&New", "&Open", "&Close", "&Save", "Save &as", "-", "&Export Picture...",
                         "Export &Waveform...", "Export Timing &Diagram...", "Export &Verilog...",
                         "Print Pre&view...", "&Print...", "-", "E&xit"}));
        QCOMPARE(itemTexts(popup(*frame, "&View")),
                 QStringList({"Zoom &In", "Zoom &Out", "&Actual Size", "-", "&Fit circuit", "-",
                              "&Timing Diagram"}));
        QCOMPARE(itemTexts(popup(*frame, "&Circuit")),
                 QStringList({"&Run/Stop", "&Step", "Rese&t", "Sett&le", "-", "Tr&uth Table...",
                              "Run T&ests...", "-", "S&peed"}));
        // Taking the last action relies on the comparison just above, which has shown that
        // "S&peed" ends the Circuit menu. An item added after it has to change this line as well.
        QMenu* speed = popup(*frame, "&Circuit")->actions().last()->menu();
        QVERIFY(speed);
        QCOMPARE(itemTexts(speed),
                 QStringList({"&1 Step a Second", "1&0 Steps a Second", "10&0 Steps a Second",
                              "100&0 Steps a Second", "&Maximum"}));
        QCOMPARE(itemTexts(popup(*frame, "&Add")),
                 QStringList({"&AND", "&OR", "&NOT", "&HIGH", "&LOW", "&CLOCK", "&SWITCH", "&LIGHT",
                              "&XOR", "NAN&D", "NO&R", "XNOR (&E)"}));
        QCOMPARE(itemTexts(popup(*frame, "&Window")),
                 QStringList({"&Cascade", "&Tile", "&Arrange Icons", "-", "Close &all"}));
        QCOMPARE(itemTexts(popup(*frame, "&Help")),
                 QStringList({"&User Guide", "&Examples...", "&About"}));
        // Menu items carry no pictures, only the buttons do.
        QVERIFY(!frame->action(CM_RUNSTOP)->isIconVisibleInMenu());
    }

    // Every Add item's mnemonic opens it alone, except LOW and LIGHT, whose texts have
    // always shared their L.
    void addItemsHaveMnemonicsOfTheirOwn() {
        // A multi-hash keeps several texts under one letter, where a plain hash would drop the
        // earlier text and hide the clash.
        QMultiHash<QChar, QString> byMnemonic;
        for (QAction* item : popup(*frame, "&Add")->actions()) {
            const QString text = item->text();
            const qsizetype mark = text.indexOf(u'&');
            // Guards the index in the next line: a text without an ampersand, or with one at its
            // very end, has no letter to read.
            QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(text));
            // Upper case makes letters meet regardless of how they are written. "NAN&D" is filed
            // under D, "NO&R" under R and "XNOR (&E)" under E, which keeps them clear of the A, N
            // and X taken by AND, NOT and XOR.
            byMnemonic.insert(text[mark + 1].toUpper(), text);
        }
        for (const QChar letter : byMnemonic.uniqueKeys()) {
            QStringList sharing = byMnemonic.values(letter);
            // The hash gives no alphabetical order, so the texts are sorted before they are
            // compared; "&LIGHT" comes before "&LOW".
            sharing.sort();
            if (sharing.size() > 1)
                QCOMPARE(sharing, QStringList({"&LIGHT", "&LOW"}));
        }
        // Counts texts, not letters, so LOW and LIGHT count as two. It shows that the menu has as
        // many items as there are element kinds and that the loops above did not run over an empty
        // menu.
        QCOMPARE(byMnemonic.size(), kKindCount);
    }

    void startsEmptyWithCaptionToolBarAndStatusBar() {
        QCOMPARE(frame->windowTitle(), QStringLiteral("Torvane"));
        QVERIFY(frame->client()->circuitWindows().isEmpty());
        // statusLine is a global, while the main window is new for each test; it has to point to
        // the status line of the current window.
        QCOMPARE(statusLine, frame->status());
        QCOMPARE(statusLine->text(), QString());
        // The labels are found through the widget tree, and contains() leaves their order and any
        // further labels open.
        QStringList labels;
        for (QLabel* label : frame->status()->findChildren<QLabel*>())
            labels << label->text();
        QVERIFY(labels.contains("CAPS"));
        QVERIFY(labels.contains("NUM"));

        const QList<QAction*> tools = frame->toolBar()->actions();
        QCOMPARE(tools.size(), 5);
        QCOMPARE(tools[0], frame->action(CM_CREATECHILD));
        // The second entry is a gap, not a command: a widget 8 pixels wide between New and the
        // three run buttons. That is why five entries carry four commands.
        QCOMPARE(frame->toolBar()->widgetForAction(tools[1])->width(), 8);
        QCOMPARE(tools[2], frame->action(CM_RUNSTOP));
        QCOMPARE(tools[3], frame->action(CM_STEP));
        QCOMPARE(tools[4], frame->action(CM_RESET));
        for (uint16_t id : {CM_CREATECHILD, CM_RUNSTOP, CM_STEP, CM_RESET})
            QVERIFY(!frame->action(id)->icon().isNull());
    }

    // On a small or scaled screen the window starts within the screen's free area, so
    // that the status bar and the palette's overflow button can be reached.
    void startsWithinTheScreen() {
        const QRect area = frame->screen()->availableGeometry();
        // frameGeometry includes the title bar and borders, which geometry() would leave out, and
        // availableGeometry excludes areas such as a task bar. On failure the message gives both
        // sizes.
        QVERIFY2(area.contains(frame->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(frame->frameGeometry().width())
                                .arg(frame->frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())));
    }

    void circuitCommandsAreGrayedExactlyWhileNoWindowIsOpen() {
        // A failed check inside the lambda leaves the lambda and not the test. The failure is
        // still recorded, but the steps after the call go on.
        auto checkStates = [&](bool haveWindow) {
            for (uint16_t id : kAlwaysEnabled)
                QVERIFY2(frame->action(id)->isEnabled(), qPrintable(frame->action(id)->text()));
            for (uint16_t id : kNeedWindow)
                QVERIFY2(frame->action(id)->isEnabled() == haveWindow,
                         qPrintable(frame->action(id)->text()));
            // The buttons are checked apart from their actions, since the button is what the user
            // sees grayed.
            for (uint16_t id : {CM_RUNSTOP, CM_STEP, CM_RESET})
                QCOMPARE(button(*frame, id)->isEnabled(), haveWindow);
            QVERIFY(button(*frame, CM_CREATECHILD)->isEnabled());
        };
        checkStates(false);

        frame->action(CM_CREATECHILD)->trigger();
        QCOMPARE(frame->client()->circuitWindows().size(), 1);
        checkStates(true);
        // With two windows open, closing one must leave the commands enabled. This tells "no
        // window is left" apart from "a window was closed".
        frame->action(CM_CREATECHILD)->trigger();
        frame->client()->activeSubWindow()->close();
        checkStates(true);
        frame->client()->activeSubWindow()->close();
        // Polls because the commands may be grayed only once the event loop has run after the
        // close. The checks that follow can then be made at once.
        QTRY_VERIFY(!frame->action(CM_FILESAVE)->isEnabled());
        QVERIFY(frame->client()->circuitWindows().isEmpty());
        checkStates(false);
    }

    void highlightedMenuItemShowsItsHint_data() {
        QTest::addColumn<QString>("popupTitle");
        QTest::addColumn<int>("commandId");
        QTest::addColumn<QString>("hint");
        // Each row gives the popup that holds the command, the command and the exact text expected
        // in the status bar. An empty hint means that highlighting the item must leave the status
        // bar without a message.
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
            {"&Add", CM_ADDXOR, "Add new XOR gate"},
            {"&Add", CM_ADDNAND, "Add new NAND gate"},
            {"&Add", CM_ADDNOR, "Add new NOR gate"},
            {"&Add", CM_ADDXNOR, "Add new XNOR gate"},
            {"&Circuit", CM_RUNSTOP, "Toggle running of circuit"},
            {"&Circuit", CM_STEP, "Step System Clock"},
            {"&Circuit", CM_RESET, "Reset All Elements in Active Window"},
            {"&File", CM_CREATECHILD, "Creates new circuit window"},
            {"&File", CM_FILEOPEN, "Locate and Open a file"},
            {"&File", CM_FILESAVE, "Save the file in the active window"},
            {"&File", CM_FILESAVEAS, "Save the file in the active window under a new name"},
            {"&File", CM_EXPORTPICTURE, "Write the whole active circuit to a PNG or SVG picture"},
            {"&File", CM_EXPORTVERILOG,
             "Write the active circuit as a Verilog module that steps as the circuit does"},
            {"&File", CM_PRINT, "Print the active circuit"},
            {"&File", CM_EXIT, "Quit"},
            {"&View", CM_ZOOMIN, "Show the active circuit larger"},
            {"&View", CM_ZOOMOUT, "Show the active circuit smaller"},
            {"&View", CM_ZOOMACTUAL, "Show the active circuit at 100%"},
            {"&View", CM_FITCIRCUIT, "Show every element of the active circuit"},
            {"&Help", CM_HELPABOUT, "DIsplay Version Info"},
            {"&Window", CM_TILECHILDREN, "Tile open windows"},
            {"&Window", CM_CASCADE, ""},
            {"&Window", CM_CLOSEALL, ""},
        };
        // Qt Test needs a name for each row, so rows with an empty hint are called "no hint". The
        // id is widened to int to match the column type; the test narrows it again.
        for (const auto& row : rows)
            QTest::newRow(row.hint[0] ? row.hint : "no hint")
                << row.popup << int(row.id) << QString::fromLatin1(row.hint);
    }

    void highlightedMenuItemShowsItsHint() {
        QFETCH(QString, popupTitle);
        QFETCH(int, commandId);
        QFETCH(QString, hint);
        frame->action(CM_CREATECHILD)->trigger(); // so that every item can be highlighted
        // Gives the status line a text of its own, so that the end of the test can tell whether
        // the hint merely covered it or replaced it.
        statusLine->SetText("Circuit was stepped");
        QMenu* menu = popup(*frame, popupTitle);
        // Making the entry active in the menu bar opens its popup, as the keyboard or mouse would.
        // The popup must be on screen before an item in it is highlighted.
        frame->menuBar()->setActiveAction(menu->menuAction());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(frame->action(uint16_t(commandId)));
        QCOMPARE(frame->statusBar()->currentMessage(), hint);

        // Closing the popup must take the hint away. The message and the status line's text are
        // read through separate calls because they are separate texts.
        menu->hide();
        QCOMPARE(frame->statusBar()->currentMessage(), QString());
        QCOMPARE(statusLine->text(), QStringLiteral("Circuit was stepped"));
    }

    // The hint covers the status text only while the pointer rests on the button.
    void buttonHintShowsOverTheStatusTextAndGivesItBack() {
        statusLine->SetText("Circuit Paused");
        QLabel* textArea = nullptr;
        // The label is recognised by the text just set, so that text has to differ from those of
        // the other labels, such as "CAPS" and "NUM".
        for (QLabel* label : frame->status()->findChildren<QLabel*>())
            if (label->text() == "Circuit Paused")
                textArea = label;
        QVERIFY(textArea);

        // The second button repeats the whole cycle, which shows that the first hint left nothing
        // behind. The label's visibility is checked besides its text, because a covered label
        // still holds its text.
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
        // The path serves only to give the window a name; the test writes no such file. The menu
        // must show "second.cir" without the folder.
        second->setCurrentFile("/tmp/second.cir");
        QCOMPARE(frame->client()->activeChild(), second);

        QMenu* menu = frame->windowMenu();
        // popup() returns while the menu is open, unlike exec(), so the test can read and trigger
        // its items.
        menu->popup(frame->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(itemTexts(menu), QStringList({"&Cascade", "&Tile", "&Arrange Icons", "-",
                                               "Close &all", "-", "&1 Untitled", "&2 second.cir"}));
        const QList<QAction*> items = menu->actions();
        // The five fixed entries take positions 0 to 4 and a separator takes 5, so the first
        // window is at 6 and the second at 7. The check mark belongs to the active window, which
        // is the second one here.
        QVERIFY(items[7]->isChecked());
        QVERIFY(!items[6]->isChecked());
        items[6]->trigger();
        menu->hide();
        QCOMPARE(frame->client()->activeChild(), first);

        // Opened again, the list is built afresh rather than added to.
        second->parentWidget()->close();
        menu->popup(frame->mapToGlobal(QPoint(0, 0)));
        // mid(5) skips the five fixed entries. If the old list had stayed, a second separator or
        // the closed window would show up here.
        QCOMPARE(itemTexts(menu).mid(5), QStringList({"-", "&1 Untitled"}));
        menu->hide();
    }

    void windowCommandsArrangeAndCloseTheCircuitWindows() {
        for (int i = 0; i < 3; ++i)
            frame->client()->InitChild();
        // subWindowList gives the windows in order of creation by default, so the indexes below
        // keep their meaning even though cascading and tiling may change which window is on top.
        QList<QMdiSubWindow*> windows = frame->client()->subWindowList();

        frame->action(CM_CASCADE)->trigger();
        QVERIFY(windows[0]->pos() != windows[1]->pos());
        QVERIFY(windows[1]->pos() != windows[2]->pos());

        frame->action(CM_TILECHILDREN)->trigger();
        QVERIFY(!windows[0]->geometry().intersects(windows[1]->geometry()));

        // The first and third windows are minimized and the middle one stays open, so arranging
        // has to pass over a window that is not an icon. Moving the first icon away makes sure the
        // command has something to put right.
        windows[0]->showMinimized();
        windows[2]->showMinimized();
        windows[0]->move(200, 100);
        frame->action(CM_ARRANGEICONS)->trigger();
        const int bottom = frame->client()->viewport()->height();
        // A QRect's bottom is top + height - 1, so an icon resting on the lower edge of a viewport
        // 600 high has its bottom at 599. The third window must follow directly after the first:
        // if that one is 200 wide, the next starts at x = 200.
        QCOMPARE(windows[0]->geometry().bottomLeft(), QPoint(0, bottom - 1));
        QCOMPARE(windows[2]->geometry().bottomLeft(), QPoint(windows[0]->width(), bottom - 1));

        frame->action(CM_CLOSEALL)->trigger();
        // CM_CLOSEALL itself needs a window, so its going gray shows that the last one is gone.
        QTRY_VERIFY(!frame->action(CM_CLOSEALL)->isEnabled());
        QVERIFY(frame->client()->circuitWindows().isEmpty());
    }

    void commandsCarryTheStandardShortcuts_data() {
        QTest::addColumn<int>("commandId");
        QTest::addColumn<QKeySequence>("key");
        using K = QKeySequence;
        // K(K::New) and its like take the platform's first key for the command. Save As and Quit
        // have no standard key on some platforms, so their rows take the first binding if there is
        // one and otherwise Ctrl+Shift+S or Ctrl+Q.
        const struct {
            uint16_t id;
            QKeySequence key;
        } rows[] = {
            {CM_CREATECHILD, K(K::New)},
            {CM_FILEOPEN, K(K::Open)},
            {CM_FILESAVE, K(K::Save)},
            {CM_FILESAVEAS,
             K::keyBindings(K::SaveAs).value(0, K(Qt::CTRL | Qt::SHIFT | Qt::Key_S))},
            {CM_EXIT, K::keyBindings(K::Quit).value(0, K(Qt::CTRL | Qt::Key_Q))},
            {CM_EDITUNDO, K(K::Undo)},
            {CM_EDITREDO, K(K::Redo)},
            {CM_EDITCUT, K(K::Cut)},
            {CM_EDITCOPY, K(K::Copy)},
            {CM_EDITPASTE, K(K::Paste)},
            {CM_EDITDELETE, K(K::Delete)},
            {CM_EDITSELECTALL, K(K::SelectAll)},
            {CM_EDITDUPLICATE, K(Qt::CTRL | Qt::Key_D)},
            {CM_RUNSTOP, K(Qt::Key_F5)},
            {CM_STEP, K(Qt::Key_F6)},
        };
        for (const auto& row : rows)
            QTest::newRow(qPrintable(row.key.toString())) << int(row.id) << row.key;
    }

    void commandsCarryTheStandardShortcuts() {
        QFETCH(int, commandId);
        QFETCH(QKeySequence, key);
        QAction* command = frame->action(uint16_t(commandId));
        // An empty expected key would equal the shortcut of a command that has none, and the row
        // would pass without testing anything.
        QVERIFY(!key.isEmpty());
        QCOMPARE(command->shortcut(), key);
        // The menus show what the action's first shortcut is.
        QVERIFY(command->shortcuts().contains(key));
    }

    // A key on two commands would do neither.
    void noKeyIsSharedByTwoCommands() {
        // Maps each key to the text of the command that claimed it first, so a clash can be
        // reported with both names. A key listed twice on the same command fails as well.
        QHash<QKeySequence, QString> owner;
        for (QAction* command : frame->findChildren<QAction*>()) {
            for (const QKeySequence& key : command->shortcuts()) {
                QVERIFY2(!owner.contains(key), qPrintable(key.toString() + " on " + owner[key] +
                                                          " and " + command->text()));
                owner.insert(key, command->text());
            }
        }
        // Without this the test would also pass if no actions or no shortcuts were found.
        QVERIFY(owner.size() > 10);
    }

    void stepAlsoAnswersToSpaceAndTheMnemonicsStay() {
        // Space is looked for among all the shortcuts because shortcut() returns just the first
        // one, and for Step that is F6.
        QVERIFY(frame->action(CM_STEP)->shortcuts().contains(QKeySequence(Qt::Key_Space)));
        // "L" is shared by LOW and LIGHT: the mnemonic letters are the menu's own, kept as given.
        QCOMPARE(frame->action(CM_ADDLOW)->text(), QStringLiteral("&LOW"));
        QCOMPARE(frame->action(CM_ADDLIGHT)->text(), QStringLiteral("&LIGHT"));
        QCOMPARE(frame->action(CM_EXIT)->text(), QStringLiteral("E&xit"));
    }

    void editCommandsAreEnabledOnlyWhenTheyCanAct() {
        const auto enabled = [&](uint16_t id) { return frame->action(id)->isEnabled(); };
        // These four depend on a selection, so they are expected to change together throughout the
        // test.
        const QList<uint16_t> onSelection{CM_EDITCUT, CM_EDITCOPY, CM_EDITDUPLICATE, CM_EDITDELETE};
        // Without a window, none of the eight edit commands may be enabled, whatever the clipboard
        // holds.
        for (uint16_t id : onSelection + QList<uint16_t>{CM_EDITUNDO, CM_EDITREDO, CM_EDITPASTE,
                                                         CM_EDITSELECTALL})
            QVERIFY(!enabled(id));

        TVexaChild* window = frame->client()->InitChild();
        // A new window has no step to undo and no element to select, so opening it enables neither
        // command.
        QVERIFY(!enabled(CM_EDITUNDO));
        QVERIFY(!enabled(CM_EDITSELECTALL));
        frame->action(CM_ADDAND)->trigger();
        // Adding an element gives Undo a step to name and Select All something to select. The new
        // element is not selected by being added, so the four selection commands stay gray.
        QVERIFY(enabled(CM_EDITUNDO));
        QCOMPARE(frame->action(CM_EDITUNDO)->text(), QStringLiteral("&Undo Add AND"));
        QVERIFY(!enabled(CM_EDITREDO));
        QVERIFY(enabled(CM_EDITSELECTALL));
        for (uint16_t id : onSelection)
            QVERIFY(!enabled(id));

        frame->action(CM_EDITSELECTALL)->trigger();
        for (uint16_t id : onSelection)
            QVERIFY(enabled(id));
        // The clipboard is shared with the rest of the desktop and with earlier tests. It is
        // cleared first, so that Paste can only become enabled through the Copy that follows.
        QGuiApplication::clipboard()->clear();
        QVERIFY(!enabled(CM_EDITPASTE));
        frame->action(CM_EDITCOPY)->trigger();
        QVERIFY(enabled(CM_EDITPASTE));

        // Undoing the add removes the element and its selection with it, which is why Cut goes
        // gray again. The step's name moves from Undo to Redo.
        frame->action(CM_EDITUNDO)->trigger();
        QVERIFY(window->circuit().empty());
        QCOMPARE(frame->action(CM_EDITUNDO)->text(), QStringLiteral("&Undo"));
        QCOMPARE(frame->action(CM_EDITREDO)->text(), QStringLiteral("&Redo Add AND"));
        QVERIFY(!enabled(CM_EDITCUT));

        // A rubber band's selection reaches the commands when the band ends.
        frame->action(CM_EDITREDO)->trigger();
        // The band is drawn from lower right to upper left, from (60, 60) to (5, 5), and has to
        // take in the element that Redo brought back. Cut is checked after the release, since that
        // is when the band ends.
        QTest::mousePress(window->viewport(), Qt::LeftButton, {}, QPoint(60, 60));
        QTest::mouseMove(window->viewport(), QPoint(5, 5));
        QTest::mouseRelease(window->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(window->selection().size(), 1);
        QVERIFY(enabled(CM_EDITCUT));
        // Leaves the first window with a step to redo, which the check on switching between
        // windows needs.
        frame->action(CM_EDITUNDO)->trigger();

        // Each window has its own stack; the commands follow the active one.
        frame->client()->InitChild();
        // The new window is the active one and has an empty stack, so Redo is gray although the
        // first window still has a step.
        QVERIFY(!enabled(CM_EDITREDO));
        frame->client()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QVERIFY(enabled(CM_EDITREDO));
    }

    // Undoing back to what was saved leaves nothing to ask about on closing.
    void undoingToTheSavedStateClearsTheModifiedMarker() {
        TVexaChild* window = frame->client()->InitChild();
        // windowTitle returns the text with Qt's "[*]" placeholder; on screen Qt puts the modified
        // mark there or shows nothing.
        QCOMPARE(window->windowTitle(), QStringLiteral("Untitled[*]"));
        frame->action(CM_ADDOR)->trigger();
        QVERIFY(window->isWindowModified());
        frame->action(CM_EDITUNDO)->trigger();
        QVERIFY(!window->isWindowModified());
        // Set up before the close, so that a question would be answered and recorded instead of
        // blocking the test. Cancel is the telling answer: had the window asked, it would have
        // stayed open.
        ModalAnswerer noQuestions = ModalAnswerer::pressing(QMessageBox::Cancel);
        window->parentWidget()->close();
        QTRY_VERIFY(frame->client()->circuitWindows().isEmpty());
        QVERIFY(noQuestions.seen.isEmpty());
    }

    void keysReachTheirCommands() {
        TVexaChild* window = frame->client()->InitChild();
        QWidget* focus = window->viewport();
        window->setFocus();
        // The shortcuts belong to a window that has the focus, and the focus may arrive only after
        // some events, so the keys wait for it.
        QTRY_VERIFY(window->hasFocus());
        QTest::keyClick(focus, Qt::Key_F5);
        QVERIFY(!window->isPaused());
        QTest::keyClick(focus, Qt::Key_F5);
        QVERIFY(window->isPaused());
        // The spy is connected after the two F5 presses, with the circuit paused again, so steps
        // made while it ran are not counted. F6 and Space must then add one each, 2 in all.
        QSignalSpy steps(window, &TVexaChild::stepped);
        QTest::keyClick(focus, Qt::Key_F6);
        QTest::keyClick(focus, Qt::Key_Space);
        QCOMPARE(steps.count(), 2);

        window->AddElement(pAND, TPoint(50, 50));
        // The platform's standard keys are sent in a chain: select, delete, undo, redo. The
        // element count goes from 1 to 0, back to 1 and to 0 again, so each key is seen to act.
        QTest::keySequence(focus, QKeySequence::SelectAll);
        QCOMPARE(window->selection().size(), 1);
        QTest::keySequence(focus, QKeySequence::Delete);
        QVERIFY(window->circuit().empty());
        QTest::keySequence(focus, QKeySequence::Undo);
        QCOMPARE(window->circuit().size(), std::size_t(1));
        QTest::keySequence(focus, QKeySequence::Redo);
        QVERIFY(window->circuit().empty());

        // The circuit is set running first, so that Ctrl+R has to do both halves of a reset: pause
        // it and bring the step count back to 0.
        window->setPaused(false);
        QTest::keyClick(focus, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(window->isPaused());
        QCOMPARE(window->stepCount(), uint64_t(0));

        // File/Close has the platform's Close keys; the window asks about its changes
        // first.
        ModalAnswerer discard = ModalAnswerer::pressing(QMessageBox::Discard);
        QTest::keySequence(focus, QKeySequence::Close);
        QTRY_VERIFY(frame->client()->circuitWindows().isEmpty());
        QCOMPARE(discard.seen.size(), 1);
    }

    // Each of the platform's Close keys closes one window, the active one.
    void everyCloseKeyClosesTheActiveWindow() {
        const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
        QVERIFY(!keys.isEmpty());
        QCOMPARE(frame->action(CM_FILECLOSE)->shortcuts(), keys);
        QCOMPARE(frame->action(CM_PRINT)->shortcuts(),
                 QKeySequence::keyBindings(QKeySequence::Print));
        // Two windows are opened for each key, so a key that closed both, or the wrong one, would
        // be noticed. The survivor is closed at the end, because the next key's comparison expects
        // exactly one window to be left.
        for (const QKeySequence& key : keys) {
            TVexaChild* kept = frame->client()->InitChild();
            TVexaChild* closed = frame->client()->InitChild();
            closed->setFocus();
            QTRY_VERIFY(closed->hasFocus());
            QTest::keySequence(closed->viewport(), key);
            QTRY_COMPARE(frame->client()->circuitWindows(), QList<TVexaChild*>{kept});
            kept->parentWidget()->close();
            QTRY_VERIFY(frame->client()->circuitWindows().isEmpty());
        }
    }

    // After a dialog or a message box the active circuit window has the keys again: the
    // arrows move its selection at once.
    void focusReturnsToTheCircuitAfterEachDialog_data() {
        // The command picks the branch in the test. In the last row CM_CREATECHILD only marks that
        // branch and is not triggered: the file is opened directly while the About box is up.
        QTest::addColumn<int>("command");
        QTest::newRow("About box") << int(CM_HELPABOUT);
        QTest::newRow("a refused file's message") << int(CM_FILEOPEN);
        QTest::newRow("a file opened in a new window") << int(CM_CREATECHILD);
    }

    void focusReturnsToTheCircuitAfterEachDialog() {
        QFETCH(int, command);
        QTemporaryDir folder;
        const QString refused = folder.filePath("refused.cir");
        const QString good = folder.filePath("good.cir");
        writeFile(refused, "not a circuit\n");
        writeFile(good, "0 40 40\n0 0\n");
        auto chooser = std::make_shared<ScriptedFileChooser>();
        // A scripted chooser stands in for the file dialog, which would otherwise wait for a user.
        frame->client()->setFileChooser(chooser);
        frame->activateWindow();
        // A widget can hold the keyboard focus only in the active window, so the focus checks
        // below need this first.
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        frame->client()->InitChild()->AddElement(pAND, TPoint(40, 40));
        ModalAnswerer answer = ModalAnswerer::pressing(QMessageBox::Ok);
        if (command == CM_HELPABOUT) {
            frame->action(CM_HELPABOUT)->trigger();
        } else if (command == CM_FILEOPEN) {
            chooser->openAnswers << refused;
            frame->action(CM_FILEOPEN)->trigger();
        } else {
            // The new window comes up while a message box is open.
            QTimer::singleShot(0, frame.get(), [this, good] { frame->client()->openFile(good); });
            frame->action(CM_HELPABOUT)->trigger();
        }
        QTRY_COMPARE(answer.seen.size(), 1);
        // The box may still be closing when it has been recorded. While it is up, focusWidget
        // could be one of its buttons.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        TVexaChild* active = frame->client()->activeChild();
        // The focus may be on the circuit window or on a widget inside it; either will pass the
        // keys on.
        QTRY_VERIFY(QApplication::focusWidget() &&
                    (QApplication::focusWidget() == active ||
                     active->isAncestorOf(QApplication::focusWidget())));
        active->selectAll();
        const TPoint before = active->circuit().at(0)->getPosition();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        // One press moves the selection by one unit: an element at (40, 40) must end at (41, 40).
        QCOMPARE(active->circuit().at(0)->getPosition(), TPoint(before.x + 1, before.y));
    }

    void paletteHasOneButtonPerKindAndPlacesTheChosenOne() {
        QToolBar* palette = frame->partsPalette();
        QCOMPARE(palette->actions().size(), kKindCount);
        // The palette as a whole is gray until a circuit window exists, since there is nowhere to
        // place an element.
        QVERIFY(!palette->isEnabled());
        TVexaChild* window = frame->client()->InitChild();
        QVERIFY(palette->isEnabled());
        for (const ElementKind& kind : elementKinds()) {
            QAction* item = frame->paletteItem(kind.kind);
            QVERIFY(item);
            QVERIFY(!item->icon().isNull());
            QCOMPARE(item->statusTip(), QString::fromUtf8(kind.add.hint.data()));
        }
        // In the order of the Add menu.
        QCOMPARE(palette->actions().first(), frame->paletteItem(pAND));
        QCOMPARE(palette->actions().last(), frame->paletteItem(pXNOR));

        frame->paletteItem(pNOT)->trigger();
        // The client and the window both report the chosen kind and must agree, as the window is
        // where the click will land.
        QCOMPARE(frame->client()->placingKind(), std::optional(pNOT));
        QCOMPARE(window->placingKind(), std::optional(pNOT));
        frame->paletteItem(pHIGH)->trigger();
        // Choosing another kind replaces the choice, so one button at most stays pressed.
        QVERIFY(!frame->paletteItem(pNOT)->isChecked());
        QCOMPARE(window->placingKind(), std::optional(pHIGH));
        // The click puts one HIGH at the clicked point, (70, 40), and ends placing. The button and
        // the client have to be reset with it, or the next click would appear to place another.
        QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, QPoint(70, 40));
        QCOMPARE(window->circuit().size(), std::size_t(1));
        QCOMPARE(window->circuit().at(0)->getID(), pHIGH);
        QCOMPARE(window->circuit().at(0)->getPosition(), TPoint(70, 40));
        QVERIFY(!frame->paletteItem(pHIGH)->isChecked());
        QCOMPARE(frame->client()->placingKind(), std::nullopt);

        // Choosing the chosen one again puts it back.
        frame->paletteItem(pOR)->trigger();
        frame->paletteItem(pOR)->trigger();
        QCOMPARE(window->placingKind(), std::nullopt);
    }

    // A file numbers at most 32767 elements: the Add menu and the palette refuse the next
    // one as Paste does, so that every circuit can still be saved.
    void addAndThePaletteStopAtTheLargestCircuitAFileCanNumber() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("full.cir"));
        std::string text;
        // The circuit is loaded from a file because that leaves the window unmodified. The
        // isModified check below can then show that the refused additions changed nothing.
        for (int i = 0; i < 32767; ++i)
            text += "3 0 0\n0 0\n";
        writeFile(path, QByteArray::fromStdString(text));
        TVexaChild* window = frame->client()->openFile(path);
        QVERIFY(window);
        ModalAnswerer answer = ModalAnswerer::pressing(QMessageBox::Ok);
        frame->action(kindOf(pNOT).add.id)->trigger();
        frame->paletteItem(pAND)->trigger();
        // Three actions lead to two messages: one for the Add menu's NOT and one for the palette's
        // AND, where choosing the kind and clicking count as a single attempt.
        QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, QPoint(70, 40));
        QCOMPARE(window->circuit().size(), std::size_t(32767));
        QVERIFY(!window->isModified());
        QCOMPARE(answer.seen.size(), 2);
        for (const auto& [seen, caption] :
             {std::pair(answer.seen[0], "Add NOT"), std::pair(answer.seen[1], "Add AND")}) {
            QCOMPARE(seen.caption, QString::fromLatin1(caption));
            QCOMPARE(seen.text, QStringLiteral("Adding 1 element would make 32768 in all; a file "
                                               "can number at most 32767."));
        }
        QCOMPARE(frame->client()->placingKind(), std::nullopt);
        // Saving back to the same path shows that a circuit of exactly 32767 elements is still
        // within the limit.
        QCOMPARE(window->circuit().save(path.toStdString()).ok(), true);
    }

    // Help/Examples lists every example with its lesson; the one chosen opens as an
    // untitled, unchanged copy that is not listed among the recent files.
    void examplesOpenAsUntitledCopies() {
        auto chooser = std::make_shared<ScriptedFileChooser>();
        frame->client()->setFileChooser(chooser);
        QStringList listed;
        // This runs while the dialog is open and CM_HELPEXAMPLES has not returned yet. Modal
        // windows of other types are left alone.
        ModalAnswerer choose([&listed](QWidget* modal) {
            auto* dialog = qobject_cast<ExamplesDialog*>(modal);
            if (!dialog)
                return;
            for (int i = 0; i < dialog->list()->count(); ++i)
                listed << dialog->list()->item(i)->text();
            // An item's text is the example's name followed by its lesson, so the name is matched
            // at the start.
            const QList<QListWidgetItem*> found =
                dialog->list()->findItems(QStringLiteral("Full adder"), Qt::MatchStartsWith);
            if (!found.isEmpty())
                dialog->list()->setCurrentItem(found.first());
            dialog->accept();
        });
        // The list is compared with its earlier state, so the test does not need it to be empty at
        // the start.
        const QStringList recentBefore = frame->recentFiles().paths();
        frame->action(CM_HELPEXAMPLES)->trigger();
        QCOMPARE(choose.seen.size(), 1);
        // A lower bound, so further examples can be added without changing the test.
        QVERIFY(listed.size() >= 12);
        // In the order of the lessons, simplest first.
        QVERIFY(listed.first().startsWith(QStringLiteral("Half adder")));
        QVERIFY(listed.contains(
            QStringLiteral("Full adder \u2014 adds bits A, B and a carry in; sum and carry out.")));
        TVexaChild* window = frame->client()->activeChild();
        QVERIFY(window);
        QCOMPARE(window->displayName(), QStringLiteral("Untitled"));
        QCOMPARE(window->circuit().size(), std::size_t(10));
        QCOMPARE(window->circuit().at(0)->getLabel(), "A");
        QVERIFY(!window->isModified());
        QCOMPARE(frame->recentFiles().paths(), recentBefore);
        // An untitled copy has no path to save to, so saving must turn to the chooser. No answer
        // was queued there, so the save fails, and the single call shows that the example's own
        // file was not written instead.
        QVERIFY(!window->SaveFile());
        QCOMPARE(chooser->saveCalls, 1);
    }

    void exitClosesTheMainWindowWithUnchangedCircuits() {
        frame->client()->InitChild();
        // Cancel would keep the main window open if a question came up, so both checks below would
        // catch it.
        ModalAnswerer noQuestions = ModalAnswerer::pressing(QMessageBox::Cancel);
        frame->action(CM_EXIT)->trigger();
        QVERIFY(!frame->isVisible());
        QVERIFY(noQuestions.seen.isEmpty());
    }
};

// Creates the application object and runs the slots above. The .moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
