#pragma once

#include "model/Primitive.h"

#include <QList>
#include <QMdiArea>
#include <memory>

class FileChooser;
class TVexaChild;

// The area of the main window that holds the circuit windows. The application commands
// act on its active circuit window, looked up afresh for each command.
class TVexaClient final : public QMdiArea {
    Q_OBJECT
public:
    explicit TVexaClient(QWidget* parent = nullptr);
    ~TVexaClient() override;

    void setFileChooser(std::shared_ptr<FileChooser> chooser);

    TVexaChild* activeChild() const;
    QList<TVexaChild*> circuitWindows() const;

    // File/New: a new untitled circuit window, shown and active.
    TVexaChild* InitChild();
    void CmCreateChild() { InitChild(); }
    void CmFileOpen();
    void CmFileSave();
    void CmFileSaveAs();
    void CmHelpAbout();

    void CmAddAnd() { CmAdd(pAND); }
    void CmAddOr() { CmAdd(pOR); }
    void CmAddNot() { CmAdd(pNOT); }
    void CmAddHigh() { CmAdd(pHIGH); }
    void CmAddLow() { CmAdd(pLOW); }
    void CmAddClock() { CmAdd(pCLOCK); }
    void CmAddSwitch() { CmAdd(pSWITCH); }
    void CmAddLight() { CmAdd(pLIGHT); }

    void CmRunStop();
    void CmCircuitStep();
    void CmCircuitReset();

    void CmCascadeChildren() { cascadeSubWindows(); }
    void CmTileChildren() { tileSubWindows(); }
    void CmArrangeIcons();
    void CmCloseChildren() { closeAllSubWindows(); }

    // The about box text, nine lines.
    static QString aboutText();

signals:
    // A circuit window was opened or closed.
    void circuitWindowsChanged();

private:
    void CmAdd(primID kind);
    void showChild(TVexaChild* child);

    std::shared_ptr<FileChooser> fileChooser;
};
