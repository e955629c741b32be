#pragma once

#include "model/Primitive.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QMenu;
class QToolBar;
class StatusLine;
class TVexaClient;

// The main window "Torvane": menu, tool bar, the area of circuit windows and the status
// bar. It carries each command to its handler and keeps the commands that need a circuit
// window grayed while there is none.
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
    QMenu* windowMenu() const { return windowPopup; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildToolBar();
    void buildPalette();
    void updateCommandStates();
    void listCircuitWindows();

    TVexaClient* circuitArea;
    QToolBar* toolbar;
    QToolBar* palette;
    QHash<uint16_t, QAction*> actions;
    QHash<primID, QAction*> paletteItems;
    QMenu* windowPopup = nullptr;
    QList<QAction*> windowListItems;
    StatusLine* statusBarWidget;
};
