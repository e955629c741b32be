#pragma once

#include "RecentFiles.h"
#include "model/Primitive.h"

#include <QHash>
#include <QMainWindow>
#include <QSettings>
#include <QTimer>

class QAction;
class QMenu;
class QToolBar;
class StatusLine;
class TVexaClient;
class TimingDock;

// The main window "Torvane": menu, tool bar, the area of circuit windows and the status
// bar. It carries each command to its handler and keeps the commands that need a circuit
// window grayed while there is none. It opens the circuit files dropped on it, lists the
// recent ones in the File menu, and keeps its size, place and bars across runs.
class MainFrame final : public QMainWindow {
    Q_OBJECT
public:
    MainFrame();
    ~MainFrame() override;

    TVexaClient* client() const { return circuitArea; }
    QToolBar* toolBar() const { return toolbar; }
    // One button per element kind: choose one, then click in a circuit window to place.
    QToolBar* partsPalette() const { return palette; }
    QAction* paletteItem(primID kind) const { return paletteItems.value(kind); }

    // The menu item and tool bar button of a command share one action.
    QAction* action(uint16_t commandId) const;
    StatusLine* status() const { return statusBarWidget; }
    // Shows the active circuit window's timing diagram while that window has it shown.
    TimingDock* timingDiagramDock() const { return timingDock; }
    QMenu* windowMenu() const { return windowPopup; }
    QMenu* fileMenu() const { return filePopup; }
    const RecentFiles& recentFiles() const { return recent; }

    // Opens each file in a window of its own once the event loop gets to it, so that the
    // main window is up, and a drop is over, before the first error box.
    void openFiles(const QStringList& paths);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenu();
    void buildToolBar();
    void buildPalette();
    void updateCommandStates();
    void showStepCount();
    void showTimingDiagram();
    void listCircuitWindows();
    void listRecentFiles();
    void openRecentFile(const QString& path);
    void focusActiveCircuit();
    void returnFromDialog();

    TVexaClient* circuitArea;
    QToolBar* toolbar;
    QToolBar* palette;
    QHash<uint16_t, QAction*> actions;
    QHash<primID, QAction*> paletteItems;
    QMenu* windowPopup = nullptr;
    QList<QAction*> windowListItems;
    QMenu* filePopup = nullptr;
    QList<QAction*> recentListItems;
    QSettings settings;
    RecentFiles recent{settings};
    StatusLine* statusBarWidget;
    TimingDock* timingDock;
    QTimer stepCountRefresh;
};
