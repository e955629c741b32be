#include "MainFrame.h"

#include "Commands.h"
#include "Globals.h"
#include "ModelTexts.h"
#include "Pictures.h"
#include "StatusLine.h"
#include "TVexaChild.h"
#include "TVexaClient.h"
#include "TimingDock.h"
#include "ToolBarGlyphs.h"
#include "UserGuide.h"
#include "VectorIconEngine.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <array>

namespace {

// Whether the widget is this window's or one of its dialogs', across window boundaries.
bool ownedBy(const QObject* owner, const QObject* object) {
    for (; object; object = object->parent()) {
        if (object == owner)
            return true;
    }
    return false;
}

constexpr int kToolBarGap = 8;

// 800 x 600 where the screen has room; on a small or scaled screen nine tenths of its
// free area, which leaves room for the window's frame.
QSize firstSize(QSize freeArea) {
    return QSize(800, 600).boundedTo(freeArea * 9 / 10);
}
// The step counter is looked at a few times a second, so that running costs it nothing.
constexpr int kStepCountMilliseconds = 250;

const QString kGeometryKey = QStringLiteral("mainWindow/geometry");
const QString kStateKey = QStringLiteral("mainWindow/state");

// A numbered menu item: '&' in the name is shown, not taken as the mnemonic.
QString numberedItem(qsizetype index, QString name) {
    return QStringLiteral("&%1 %2").arg(index + 1).arg(
        name.replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// The local .cir files among what is dragged; anything else is not taken.
QStringList circuitFilesIn(const QMimeData* data) {
    QStringList files;
    for (const QUrl& url : data->urls()) {
        const QString path = url.toLocalFile();
        if (path.endsWith(QStringLiteral(".cir"), Qt::CaseInsensitive))
            files.append(path);
    }
    return files;
}

} // namespace

MainFrame::MainFrame()
    : circuitArea(new TVexaClient(this)), toolbar(new QToolBar(tr("Tool bar"), this)),
      palette(new QToolBar(tr("Parts"), this)), statusBarWidget(new StatusLine(this)),
      timingDock(new TimingDock(this)) {
    setWindowTitle(QStringLiteral("Torvane"));
    setCentralWidget(circuitArea);
    buildMenu();
    buildToolBar();
    buildPalette();
    setStatusBar(statusBarWidget);
    statusLine = statusBarWidget;
    addDockWidget(Qt::BottomDockWidgetArea, timingDock);
    // What the commands can do changes with the windows, the active one, its edits and
    // selection, and the clipboard.
    connect(circuitArea, &TVexaClient::circuitWindowsChanged, this,
            &MainFrame::updateCommandStates);
    connect(circuitArea, &TVexaClient::activeCircuitChanged, this, [this] {
        updateCommandStates();
        showStepCount();
    });
    // The dock follows the active window, and its choice to show its diagram.
    for (const auto signal : {&TVexaClient::activeCircuitChanged, &TVexaClient::editStateChanged,
                              &TVexaClient::circuitWindowsChanged})
        connect(circuitArea, signal, this, &MainFrame::showTimingDiagram);
    connect(circuitArea, &TVexaClient::editStateChanged, this, &MainFrame::updateCommandStates);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &MainFrame::updateCommandStates);
    updateCommandStates();
    stepCountRefresh.setInterval(kStepCountMilliseconds);
    connect(&stepCountRefresh, &QTimer::timeout, this, &MainFrame::showStepCount);
    stepCountRefresh.start();
    connect(circuitArea, &TVexaClient::fileUsed, this,
            [this](const QString& path) { recent.add(path); });
    setAcceptDrops(true);
    QApplication::instance()->installEventFilter(this);
    resize(firstSize(screen()->availableGeometry().size()));
    restoreGeometry(settings.value(kGeometryKey).toByteArray());
    restoreState(settings.value(kStateKey).toByteArray());
    showTimingDiagram();
}

void MainFrame::showTimingDiagram() {
    timingDock->showDiagramOf(circuitArea->activeChild());
}

MainFrame::~MainFrame() {
    // The circuit windows go after the frame has started to go away.
    disconnect(circuitArea, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    if (statusLine == statusBarWidget)
        statusLine = nullptr;
}

QAction* MainFrame::action(uint16_t commandId) const {
    return actions.value(commandId);
}

// One action per command, in its popup.
void MainFrame::buildMenu() {
    std::array<QMenu*, kMenuPopupCount> popups{};
    for (std::size_t i = 0; i < popups.size(); ++i)
        popups[i] = menuBar()->addMenu(popupTitle(static_cast<MenuPopupId>(i)));
    QHash<QString, QMenu*> submenus;
    for (const Command& command : commands()) {
        QMenu* menu = popups[static_cast<std::size_t>(command.popup)];
        if (command.separatorBefore)
            menu->addSeparator();
        if (!command.submenu.isEmpty()) {
            QMenu*& submenu = submenus[popupTitle(command.popup) + command.submenu];
            if (!submenu)
                submenu = menu->addMenu(command.submenu);
            menu = submenu;
        }
        QAction* item = menu->addAction(command.text);
        item->setStatusTip(command.hint);
        item->setShortcuts(command.keys);
        item->setCheckable(command.checked != nullptr);
        connect(item, &QAction::triggered, circuitArea,
                [this, &command] { command.run(*circuitArea); });
        actions.insert(command.id, item);
    }
    windowPopup = popups[static_cast<std::size_t>(MenuPopupId::Window)];
    connect(windowPopup, &QMenu::aboutToShow, this, &MainFrame::listCircuitWindows);
    filePopup = popups[static_cast<std::size_t>(MenuPopupId::File)];
    connect(filePopup, &QMenu::aboutToShow, this, &MainFrame::listRecentFiles);
}

void MainFrame::buildToolBar() {
    toolbar->setObjectName(QStringLiteral("toolBar")); // the name saveState keeps it under
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(kIconSize, kIconSize));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, toolbar);

    ToolGroup lastGroup = ToolGroup::None;
    for (const Command& command : commands()) {
        if (command.toolGroup == ToolGroup::None)
            continue;
        if (lastGroup != ToolGroup::None && command.toolGroup != lastGroup) {
            auto* gap = new QWidget(toolbar);
            gap->setFixedSize(kToolBarGap, kToolBarGap);
            toolbar->addWidget(gap);
        }
        lastGroup = command.toolGroup;
        QAction* item = action(command.id);
        item->setIcon(vectorIcon(glyphPixmap(command.glyph), glyphDrawing(command.glyph)));
        // The glyphs belong to the buttons; the menu items stay plain text.
        item->setIconVisibleInMenu(false);
        toolbar->addAction(item);
    }
}

void MainFrame::updateCommandStates() {
    for (const Command& command : commands()) {
        if (command.enabled)
            action(command.id)->setEnabled(command.enabled(*circuitArea));
        if (command.checked)
            action(command.id)->setChecked(command.checked(*circuitArea));
        if (command.currentText)
            action(command.id)->setText(command.currentText(*circuitArea));
    }
    palette->setEnabled(!circuitArea->circuitWindows().isEmpty());
}

// One button per kind; the one chosen stays down until its element is placed or the
// placing is cancelled.
void MainFrame::buildPalette() {
    palette->setObjectName(QStringLiteral("partsPalette")); // as saveState keeps it
    palette->setMovable(false);
    palette->setIconSize(QSize(kIconSize, kIconSize));
    addToolBar(Qt::TopToolBarArea, palette);
    auto* choices = new QActionGroup(palette);
    choices->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const ElementKind* kind : kindsInAddOrder()) {
        QAction* item =
            palette->addAction(vectorIcon(iconPixmap(kind->icon), iconDrawing(kind->icon)),
                               QString::fromUtf8(kind->name.data(), qsizetype(kind->name.size())));
        item->setStatusTip(translatedKindText(kind->add.hint));
        item->setCheckable(true);
        choices->addAction(item);
        const primID id = kind->kind;
        connect(item, &QAction::triggered, circuitArea, [this, id](bool chosen) {
            circuitArea->setPlacingKind(chosen ? std::optional(id) : std::nullopt);
        });
        paletteItems.insert(id, item);
    }
    connect(circuitArea, &TVexaClient::placingKindChanged, this, [this] {
        const std::optional<primID> kind = circuitArea->placingKind();
        for (auto it = paletteItems.cbegin(); it != paletteItems.cend(); ++it)
            it.value()->setChecked(kind == it.key());
    });
}

void MainFrame::showStepCount() {
    const TVexaChild* child = circuitArea->activeChild();
    statusBarWidget->showStepCount(child ? std::optional(child->stepCount()) : std::nullopt,
                                   child ? child->stepRate() : 0);
    statusBarWidget->showZoom(child ? std::optional(child->view().zoom()) : std::nullopt);
}

// Like the window menus of other programs: after its own items, one numbered item per
// circuit window, the active one checked; choosing one activates that window.
void MainFrame::listCircuitWindows() {
    qDeleteAll(windowListItems);
    windowListItems.clear();
    const QList<TVexaChild*> windows = circuitArea->circuitWindows();
    if (windows.isEmpty())
        return;
    windowListItems.append(windowPopup->addSeparator());
    for (qsizetype i = 0; i < windows.size(); ++i) {
        TVexaChild* child = windows[i];
        QAction* item = windowPopup->addAction(numberedItem(i, child->displayName()));
        item->setCheckable(true);
        item->setChecked(child == circuitArea->activeChild());
        auto* window = qobject_cast<QMdiSubWindow*>(child->parentWidget());
        connect(item, &QAction::triggered, circuitArea,
                [this, window] { circuitArea->setActiveSubWindow(window); });
        windowListItems.append(item);
    }
}

// Above Exit, one numbered item per recent file, newest first, each with its whole path
// as its hint.
void MainFrame::listRecentFiles() {
    qDeleteAll(recentListItems);
    recentListItems.clear();
    const QStringList paths = recent.paths();
    QAction* exit = action(CM_EXIT);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        auto* item = new QAction(numberedItem(i, QFileInfo(path).fileName()), filePopup);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
        filePopup->insertAction(exit, item);
        recentListItems.append(item);
    }
    if (!paths.isEmpty())
        recentListItems.append(filePopup->insertSeparator(exit));
}

void MainFrame::openRecentFile(const QString& path) {
    if (QFileInfo::exists(path)) {
        circuitArea->openFile(path);
        return;
    }
    recent.remove(path);
    QMessageBox::warning(
        this, QStringLiteral("Torvane"),
        tr("\"%1\" no longer exists.\nIt has been taken off the list of recent files.").arg(path));
}

void MainFrame::openFiles(const QStringList& paths) {
    QTimer::singleShot(0, circuitArea, [this, paths] {
        for (const QString& path : paths)
            circuitArea->openFile(path);
    });
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!circuitFilesIn(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
    const QStringList files = circuitFilesIn(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    openFiles(files);
}

bool MainFrame::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        focusActiveCircuit();
    return QMainWindow::event(event);
}

// Every dialog and message box of this window, and the user guide, as it closes.
bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide &&
        (qobject_cast<QDialog*>(watched) || qobject_cast<UserGuide*>(watched)) &&
        ownedBy(this, watched))
        QTimer::singleShot(0, this, &MainFrame::returnFromDialog);
    return QMainWindow::eventFilter(watched, event);
}

// Without a window manager, or with one that leaves it to the program, nothing is active
// once a dialog has gone; this window takes the keys back unless another is open.
void MainFrame::returnFromDialog() {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    const QWidget* active = QApplication::activeWindow();
    if (active && active != this)
        return;
    if (!active)
        activateWindow();
    focusActiveCircuit();
}

// Back from a dialog or a message box, the keys go to the active circuit window, even one
// that came up while the dialog was open.
void MainFrame::focusActiveCircuit() {
    TVexaChild* child = circuitArea->activeChild();
    const QWidget* focus = QApplication::focusWidget();
    if (child && focus != child && !child->isAncestorOf(focus))
        child->setFocus(Qt::ActiveWindowFocusReason);
}

// Every circuit window with unsaved changes is asked first; one Cancel keeps them all.
void MainFrame::closeEvent(QCloseEvent* event) {
    for (TVexaChild* child : circuitArea->circuitWindows()) {
        if (!child->confirmClose()) {
            event->ignore();
            return;
        }
    }
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    event->accept();
}
