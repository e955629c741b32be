#include "MainFrame.h"

#include "Globals.h"
#include "Pictures.h"
#include "StatusLine.h"
#include "TVexaChild.h"
#include "TVexaClient.h"
#include "resources/CommandIds.h"
#include "resources/Hints.h"
#include "resources/MainMenu.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <utility>

namespace {

using ClientCommand = void (TVexaClient::*)();

constexpr std::array<std::pair<uint16_t, ClientCommand>, 20> kClientCommands{{
    {CM_CREATECHILD, &TVexaClient::CmCreateChild},
    {CM_FILEOPEN, &TVexaClient::CmFileOpen},
    {CM_FILESAVE, &TVexaClient::CmFileSave},
    {CM_FILESAVEAS, &TVexaClient::CmFileSaveAs},
    {CM_HELPABOUT, &TVexaClient::CmHelpAbout},
    {CM_ADDAND, &TVexaClient::CmAddAnd},
    {CM_ADDOR, &TVexaClient::CmAddOr},
    {CM_ADDNOT, &TVexaClient::CmAddNot},
    {CM_ADDHIGH, &TVexaClient::CmAddHigh},
    {CM_ADDLOW, &TVexaClient::CmAddLow},
    {CM_ADDCLOCK, &TVexaClient::CmAddClock},
    {CM_ADDSWITCH, &TVexaClient::CmAddSwitch},
    {CM_ADDLIGHT, &TVexaClient::CmAddLight},
    {CM_RUNSTOP, &TVexaClient::CmRunStop},
    {CM_STEP, &TVexaClient::CmCircuitStep},
    {CM_RESET, &TVexaClient::CmCircuitReset},
    {CM_CASCADE, &TVexaClient::CmCascadeChildren},
    {CM_TILECHILDREN, &TVexaClient::CmTileChildren},
    {CM_ARRANGEICONS, &TVexaClient::CmArrangeIcons},
    {CM_CLOSEALL, &TVexaClient::CmCloseChildren},
}};

// Commands that act on a circuit window, enabled exactly while one is open.
constexpr std::array kNeedCircuitWindow{
    CM_FILESAVE, CM_FILESAVEAS, CM_ADDAND,       CM_ADDOR,        CM_ADDNOT,   CM_ADDHIGH,
    CM_ADDLOW,   CM_ADDCLOCK,   CM_ADDSWITCH,    CM_ADDLIGHT,     CM_RUNSTOP,  CM_STEP,
    CM_RESET,    CM_CASCADE,    CM_TILECHILDREN, CM_ARRANGEICONS, CM_CLOSEALL,
};

// The tool bar buttons after the gap, with their glyphs.
constexpr std::array<std::pair<uint16_t, ResourceId>, 3> kCircuitButtons{{
    {CM_RUNSTOP, IDB_RUNSTOP},
    {CM_STEP, IDB_STEP},
    {CM_RESET, IDB_RESET},
}};

constexpr int kToolBarGap = 8;

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

MainFrame::MainFrame()
    : client(new TVexaClient(this)), toolbar(new QToolBar(QStringLiteral("Tool bar"), this)),
      statusBarWidget(new StatusLine(this)) {
    setWindowTitle(QStringLiteral("Torvane"));
    setCentralWidget(client);
    buildMenu();
    buildToolBar();
    setStatusBar(statusBarWidget);
    statusLine = statusBarWidget;
    bindCommands();
    connect(client, &TVexaClient::circuitWindowsChanged, this, &MainFrame::updateCommandStates);
    updateCommandStates();
    resize(800, 600);
}

MainFrame::~MainFrame() {
    // The circuit windows go after the frame has started to go away.
    disconnect(client, nullptr, this, nullptr);
    if (statusLine == statusBarWidget)
        statusLine = nullptr;
    if (runstopbutton && runstopbutton->window() == this)
        runstopbutton = nullptr;
}

QAction* MainFrame::action(uint16_t commandId) const {
    return actions.value(commandId);
}

void MainFrame::buildMenu() {
    for (const MenuPopup& popup : mainMenu()) {
        QMenu* menu = menuBar()->addMenu(toQString(popup.title));
        for (const MenuItem& item : popup.items) {
            if (item.isSeparator()) {
                menu->addSeparator();
                continue;
            }
            QAction* command = menu->addAction(toQString(item.text));
            command->setStatusTip(toQString(hintFor(item.commandId)));
            actions.insert(item.commandId, command);
            if (item.commandId == CM_TILECHILDREN)
                windowPopup = menu;
        }
    }
    connect(windowPopup, &QMenu::aboutToShow, this, &MainFrame::listCircuitWindows);
}

void MainFrame::buildToolBar() {
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(kIconSize, kIconSize));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, toolbar);

    QAction* newSheet = action(CM_CREATECHILD);
    newSheet->setIcon(QIcon(glyphPixmap(IDB_NEW)));
    toolbar->addAction(newSheet);
    auto* gap = new QWidget(toolbar);
    gap->setFixedSize(kToolBarGap, kToolBarGap);
    toolbar->addWidget(gap);
    for (const auto& [commandId, glyph] : kCircuitButtons) {
        QAction* command = action(commandId);
        command->setIcon(QIcon(glyphPixmap(glyph)));
        toolbar->addAction(command);
    }
    // The glyphs belong to the buttons; the menu items stay plain text.
    for (QAction* command : actions)
        command->setIconVisibleInMenu(false);
    runstopbutton = qobject_cast<QToolButton*>(toolbar->widgetForAction(action(CM_RUNSTOP)));
}

void MainFrame::bindCommands() {
    for (const auto& [commandId, handler] : kClientCommands)
        connect(action(commandId), &QAction::triggered, client, handler);
    connect(action(CM_EXIT), &QAction::triggered, this, &QWidget::close);
}

void MainFrame::updateCommandStates() {
    const bool haveWindow = !client->circuitWindows().isEmpty();
    for (uint16_t commandId : kNeedCircuitWindow)
        action(commandId)->setEnabled(haveWindow);
}

// Like the window menus of other programs: after its own items, one numbered item per
// circuit window, the active one checked; choosing one activates that window.
void MainFrame::listCircuitWindows() {
    qDeleteAll(windowListItems);
    windowListItems.clear();
    const QList<TVexaChild*> windows = client->circuitWindows();
    if (windows.isEmpty())
        return;
    windowListItems.append(windowPopup->addSeparator());
    for (qsizetype i = 0; i < windows.size(); ++i) {
        TVexaChild* child = windows[i];
        const QString title = child->windowTitle().replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = windowPopup->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        item->setCheckable(true);
        item->setChecked(child == client->activeChild());
        auto* window = qobject_cast<QMdiSubWindow*>(child->parentWidget());
        connect(item, &QAction::triggered, client,
                [this, window] { client->setActiveSubWindow(window); });
        windowListItems.append(item);
    }
}

// Every circuit window with unsaved changes is asked first; one Cancel keeps them all.
void MainFrame::closeEvent(QCloseEvent* event) {
    for (TVexaChild* child : client->circuitWindows()) {
        if (!child->confirmClose()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
