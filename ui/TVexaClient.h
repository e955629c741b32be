#pragma once

#include "RecoveryStore.h"
#include "model/FileResult.h"
#include "model/Primitive.h"

#include <QList>
#include <QMdiArea>
#include <QPointer>
#include <memory>
#include <optional>

class FileChooser;
class QMdiSubWindow;
class TVexaChild;
class UserGuide;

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
    // The window of the file, shown and active: the one that already shows it, else a new
    // one. A refused file is reported in an "Error!" box and gives null.
    // Every file opened here or saved by one of the windows is reported by fileUsed. The
    // path is taken as the system resolves it (systemPath).
    TVexaChild* openFile(const QString& path);
    // A new untitled window holding a copy of the file's circuit, so that Save asks
    // where to put it; the file is not listed among the recent ones.
    TVexaChild* openCopy(const QString& path);

    void CmCreateChild() { InitChild(); }
    void CmFileOpen();
    void CmFileSave();
    void CmFileSaveAs();
    // Closes the active circuit window, asking about its changes first.
    void CmFileClose() { closeActiveSubWindow(); }
    void CmHelpAbout();
    // Help/Examples: the example circuits listed; the one chosen opens as a copy.
    void CmHelpExamples();
    // Help/User Guide: the guide's window, opened once and raised after that.
    void CmHelpUserGuide();
    // Closes the main window.
    void CmExit();
    // Adds an element of the kind to the active circuit window.
    void CmAdd(primID kind);

    void CmRunStop();
    void CmCircuitStep();
    void CmCircuitReset();
    void CmCircuitSettle();
    // The truth table of the active circuit, and a vector file run on a copy of it, each
    // in a window of its own while the circuit window stays usable.
    void CmTruthTable();
    void CmRunTests();
    void CmSpeed(int stepsPerSecond);

    void CmCascadeChildren() { cascadeSubWindows(); }
    void CmTileChildren() { tileSubWindows(); }
    void CmArrangeIcons();
    void CmCloseChildren() { closeAllSubWindows(); }

    // The about box text, nine lines.
    static QString aboutText();

    // Recovery: every circuit window keeps a recovery copy while it has unsaved changes
    // (RecoveryCopy). Offers the copies a program that is no longer running left behind:
    // Recover opens each as a window with unsaved changes under its own file's name,
    // Discard removes them.
    void offerRecovery();
    // Ends every gesture and writes every window's copy now, waiting for the disk: the
    // program is about to be ended by the system. The copies then outlast the program.
    void keepRecoveryCopies();

    // The kind the parts palette places with the next click in any circuit window.
    void setPlacingKind(std::optional<primID> kind);
    std::optional<primID> placingKind() const { return placing; }

signals:
    // A circuit window was opened or closed.
    void circuitWindowsChanged();
    // Another circuit window became the active one, or the active one started or stopped.
    void activeCircuitChanged();
    // Some circuit window's edits, selection or modified state changed.
    void editStateChanged();
    void placingKindChanged();
    // A circuit file was opened or saved.
    void fileUsed(const QString& path);

private:
    // Sets the window's status text, shown while it is the active window.
    void setStatusText(TVexaChild* child, const QString& text);
    void showActiveStatus();
    void showChild(TVexaChild* child);
    void fitWindowToCircuit(QMdiSubWindow& window, TVexaChild& child);
    static void dropFrameCloseKeys(QMdiSubWindow& window);
    TVexaChild* windowShowing(const QString& path) const;
    void recoverWindow(const RecoveryStore::Orphan& orphan);
    TVexaChild* openInNewWindow(const QString& path,
                                FileResult (TVexaChild::*load)(const QString&));

    std::shared_ptr<RecoveryStore> recovery;
    std::shared_ptr<FileChooser> fileChooser;
    std::optional<primID> placing;
    QPointer<UserGuide> guide;
};
