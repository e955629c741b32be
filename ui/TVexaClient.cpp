#include "TVexaClient.h"

#include "ExamplesDialog.h"
#include "FileChooser.h"
#include "Globals.h"
#include "ModelTexts.h"
#include "RecoveryCopy.h"
#include "StatusLine.h"
#include "SystemPath.h"
#include "TVexaChild.h"
#include "TestRunDialog.h"
#include "TruthTableDialog.h"
#include "UserGuide.h"
#include "model/ElementKinds.h"
#include "model/TruthTable.h"
#include "resources/Version.h"

#include <QFileInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

TVexaClient::TVexaClient(QWidget* parent)
    : QMdiArea(parent), recovery(std::make_shared<RecoveryStore>()),
      fileChooser(std::make_shared<DialogFileChooser>()) {
    connect(this, &QMdiArea::subWindowActivated, this, [this] {
        showActiveStatus();
        emit activeCircuitChanged();
    });
}

// The status bar speaks of the active window: switching windows shows the text of the
// window switched to, so that a paused window never reads "Circuit is Running".
void TVexaClient::setStatusText(TVexaChild* child, const QString& text) {
    child->setStatusText(text);
    if (child == activeChild())
        showActiveStatus();
}

void TVexaClient::showActiveStatus() {
    if (!statusLine)
        return;
    const TVexaChild* child = activeChild();
    statusLine->SetText(child ? child->statusText() : QString());
}

// The circuit windows outlive this part of the object: QWidget's destructor deletes them,
// and their destroyed signals must not reach a client that is no longer one.
TVexaClient::~TVexaClient() {
    for (TVexaChild* child : findChildren<TVexaChild*>())
        disconnect(child, nullptr, this, nullptr);
}

void TVexaClient::setFileChooser(std::shared_ptr<FileChooser> chooser) {
    fileChooser = std::move(chooser);
}

// The current window stays the one the commands act on while the application is in the
// background, where Qt reports no active window at all.
TVexaChild* TVexaClient::activeChild() const {
    QMdiSubWindow* window = currentSubWindow();
    return window ? qobject_cast<TVexaChild*>(window->widget()) : nullptr;
}

QList<TVexaChild*> TVexaClient::circuitWindows() const {
    QList<TVexaChild*> windows;
    for (QMdiSubWindow* window : subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<TVexaChild*>(window->widget()))
            windows.append(child);
    return windows;
}

TVexaChild* TVexaClient::InitChild() {
    auto* child = new TVexaChild(fileChooser);
    showChild(child);
    return child;
}

void TVexaClient::showChild(TVexaChild* child) {
    QMdiSubWindow* window = addSubWindow(child);
    dropFrameCloseKeys(*window);
    // The area drops its own connections to a window it lets go, so this one is on the
    // circuit window. A window on its way out is no longer counted (circuitWindows).
    connect(child, &QObject::destroyed, this, &TVexaClient::circuitWindowsChanged);
    connect(child, &TVexaChild::editStateChanged, this, &TVexaClient::editStateChanged);
    connect(child, &TVexaChild::placingEnded, this, [this] { setPlacingKind(std::nullopt); });
    child->setPlacing(placing);
    connect(child, &TVexaChild::fileSaved, this, &TVexaClient::fileUsed);
    new RecoveryCopy(*child, recovery);
    window->show();
    fitWindowToCircuit(*window, *child);
    setActiveSubWindow(window);
    emit circuitWindowsChanged();
}

// A file opens in a window large enough for its whole circuit, as far as the area has
// room, so that an example's outputs are in view without scrolling.
void TVexaClient::fitWindowToCircuit(QMdiSubWindow& window, TVexaChild& child) {
    if (window.isMaximized())
        return;
    const QSize frame = window.size() - child.viewport()->size();
    const QSize room = viewport()->size() - QSize(window.x(), window.y());
    window.resize((child.view().extentToShow() + frame).expandedTo(window.size()).boundedTo(room));
}

// File/Close has the Close keys; the frame's own menu keeping them too would make each
// key ambiguous, so that neither acted.
void TVexaClient::dropFrameCloseKeys(QMdiSubWindow& window) {
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (QAction* item : window.systemMenu()->actions()) {
        if (closeKeys.contains(item->shortcut()))
            item->setShortcuts({});
    }
}

TVexaChild* TVexaClient::openFile(const QString& name) {
    const QString path = systemPath(name);
    if (TVexaChild* shown = windowShowing(path)) {
        setActiveSubWindow(qobject_cast<QMdiSubWindow*>(shown->parentWidget()));
        emit fileUsed(path);
        return shown;
    }
    TVexaChild* opened = openInNewWindow(path, &TVexaChild::loadFile);
    if (opened)
        emit fileUsed(path);
    return opened;
}

TVexaChild* TVexaClient::openCopy(const QString& path) {
    return openInNewWindow(path, &TVexaChild::loadCopy);
}

TVexaChild* TVexaClient::openInNewWindow(const QString& path,
                                         FileResult (TVexaChild::*load)(const QString&)) {
    auto child = std::make_unique<TVexaChild>(fileChooser);
    const FileResult result = (child.get()->*load)(path);
    if (!result.ok()) {
        QMessageBox::critical(this, tr("Error!"), describedFailure(result, path));
        return nullptr;
    }
    showChild(child.get());
    return child.release();
}

void TVexaClient::CmHelpExamples() {
    ExamplesDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenPath().isEmpty())
        openCopy(dialog.chosenPath());
}

void TVexaClient::CmHelpUserGuide() {
    if (!guide) {
        const QString file = userGuideFile();
        if (file.isEmpty()) {
            QMessageBox::warning(this, tr("User Guide"),
                                 tr("The user guide is not installed: its pages were found "
                                    "neither beside the program nor where it was built."));
            return;
        }
        guide = new UserGuide(file, window());
    }
    guide->show();
    guide->raise();
    guide->activateWindow();
}

// Two names of one file (a link, a relative path) are the same file.
TVexaChild* TVexaClient::windowShowing(const QString& path) const {
    const QString wanted = QFileInfo(path).canonicalFilePath();
    if (wanted.isEmpty())
        return nullptr;
    for (TVexaChild* child : circuitWindows()) {
        if (!child->FileName().isEmpty() &&
            QFileInfo(child->FileName()).canonicalFilePath() == wanted)
            return child;
    }
    return nullptr;
}

void TVexaClient::CmFileOpen() {
    const QString path = fileChooser->openFileName(this);
    if (!path.isEmpty())
        openFile(path);
}

void TVexaClient::CmFileSave() {
    if (TVexaChild* child = activeChild())
        child->SaveFile();
}

void TVexaClient::CmFileSaveAs() {
    if (TVexaChild* child = activeChild())
        child->SaveAsFile();
}

QString TVexaClient::aboutText() {
    return QStringList{
        QStringLiteral("           T O R V E"),
        QStringLiteral("Torvane"),
        QString(),
        tr("Written by the Torvane developers"),
        tr("Circuit engine and files: the Torvane project"),
        tr("Windows and drawing: the Torvane project"),
        QString(),
        tr("Version 0.9999847326"),
        tr("(inaccuracy due to Pentium compilation)"),
    }
        .join(QLatin1Char('\n'));
}

void TVexaClient::CmHelpAbout() {
    QMessageBox box(QMessageBox::NoIcon, tr("About Digital Circuit Simulator"), aboutText(),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    // The nine lines are the box's own; the version this program was built as goes below.
    box.setInformativeText(QStringLiteral("Torvane %1").arg(QString::fromUtf8(kTorvaneVersion)));
    box.exec();
}

void TVexaClient::CmExit() {
    window()->close();
}

void TVexaClient::CmAdd(primID kind) {
    if (TVexaChild* child = activeChild())
        child->AddElement(kind);
}

// Placing is one mode for all windows: whichever the user clicks in gets the element, and
// the others stop placing with it.
void TVexaClient::setPlacingKind(std::optional<primID> kind) {
    if (placing == kind)
        return;
    placing = kind;
    for (TVexaChild* child : circuitWindows())
        child->setPlacing(kind);
    emit placingKindChanged();
}

void TVexaClient::CmRunStop() {
    TVexaChild* child = activeChild();
    if (!child)
        return;
    child->setPaused(!child->isPaused());
    setStatusText(child, child->isPaused() ? tr("Circuit Paused") : tr("Circuit is Running"));
    child->Repaint();
    emit activeCircuitChanged();
}

void TVexaClient::CmCircuitStep() {
    TVexaChild* child = activeChild();
    if (!child || !child->isPaused())
        return;
    child->advance();
    setStatusText(child, tr("Circuit was stepped"));
}

void TVexaClient::CmSpeed(int stepsPerSecond) {
    TVexaChild* child = activeChild();
    if (!child)
        return;
    child->setSpeed(stepsPerSecond);
    setStatusText(child, stepsPerSecond == StepPacer::kMaximum
                             ? tr("Circuit runs at maximum speed")
                             : tr("Circuit runs at %1 steps a second").arg(stepsPerSecond));
    emit activeCircuitChanged();
}

void TVexaClient::CmCircuitReset() {
    TVexaChild* child = activeChild();
    if (!child)
        return;
    child->resetCircuit();
    setStatusText(child, tr("Circuit was Reset"));
    emit activeCircuitChanged();
}

// A running circuit is paused first: its levels are to stand still once settled.
void TVexaClient::CmCircuitSettle() {
    TVexaChild* child = activeChild();
    if (!child)
        return;
    if (!child->isPaused()) {
        child->setPaused(true);
        emit activeCircuitChanged();
    }
    const Settler::Outcome outcome = child->settle();
    setStatusText(child, outcome.settled ? tr("Circuit settled after %1 steps").arg(outcome.steps)
                                         : tr("Circuit does not settle: still changing after %1 "
                                              "steps")
                                               .arg(outcome.steps));
}

namespace {

std::string circuitText(const TVexaChild& child) {
    std::string text;
    child.circuit().writeText(text);
    return text;
}

std::size_t switchCount(const Circuit& circuit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < circuit.size(); ++i)
        count += circuit.at(i)->getID() == pSWITCH ? 1 : 0;
    return count;
}

void showDialog(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

} // namespace

void TVexaClient::CmTruthTable() {
    TVexaChild* child = activeChild();
    if (!child)
        return;
    const std::size_t inputs = switchCount(child->circuit());
    if (inputs > TruthTableDialog::kMostInputs) {
        QMessageBox::information(
            this, tr("Truth Table"),
            tr("The circuit has %1 switches; a truth table here takes at most %2. "
               "torvane-sim --truth-table prints one of up to %3.")
                .arg(inputs)
                .arg(TruthTableDialog::kMostInputs)
                .arg(TruthTable::kMostInputs));
        return;
    }
    showDialog(new TruthTableDialog(circuitText(*child), child->displayName(), window()));
}

void TVexaClient::CmRunTests() {
    TVexaChild* child = activeChild();
    if (!child)
        return;
    const QString path = fileChooser->vectorFileName(this);
    if (path.isEmpty())
        return;
    TestVectors vectors;
    bool malformed = false;
    const FileResult loaded = loadTestVectors(path.toStdString(), vectors, malformed);
    const QString name = QFileInfo(path).fileName();
    if (!loaded.ok()) {
        QMessageBox::critical(this, tr("Error!"), describedFailure(loaded, name));
        return;
    }
    showDialog(new TestRunDialog(circuitText(*child), std::move(vectors), name,
                                 child->displayName(), window()));
}

// Lines the minimized circuit windows up along the bottom edge, left to right, in the
// order they were opened, starting a new row above when one is full.
void TVexaClient::CmArrangeIcons() {
    int x = 0;
    int bottom = viewport()->height();
    for (QMdiSubWindow* window : subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > viewport()->width()) {
            x = 0;
            bottom -= size.height();
        }
        window->move(x, bottom - size.height());
        x += size.width();
    }
}

namespace {

QString recoveryList(const QList<RecoveryStore::Orphan>& orphans) {
    QStringList lines;
    for (const RecoveryStore::Orphan& orphan : orphans) {
        const QString name = orphan.originalPath.isEmpty()
                                 ? TVexaChild::tr("Untitled")
                                 : QFileInfo(orphan.originalPath).fileName();
        lines.append(QStringLiteral("%1 (%2)").arg(
            name, QLocale().toString(orphan.written, QLocale::ShortFormat)));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void TVexaClient::offerRecovery() {
    const QList<RecoveryStore::Orphan> orphans = recovery->claimOrphans();
    if (orphans.isEmpty()) {
        recovery->discardOrphans();
        return;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Torvane"),
                    tr("Torvane was not closed normally. Recover %1 circuits?").arg(orphans.size()),
                    QMessageBox::NoButton, this);
    QAbstractButton* recover = box.addButton(tr("Recover"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Discard);
    box.setInformativeText(recoveryList(orphans));
    box.setTextFormat(Qt::PlainText);
    box.exec();
    if (box.clickedButton() == recover) {
        for (const RecoveryStore::Orphan& orphan : orphans)
            recoverWindow(orphan);
    }
    recovery->discardOrphans();
}

// Oldest last, so that the newest copy ends up the active window.
void TVexaClient::recoverWindow(const RecoveryStore::Orphan& orphan) {
    auto child = std::make_unique<TVexaChild>(fileChooser);
    const FileResult result = child->loadRecovered(orphan.copy, orphan.originalPath);
    if (!result.ok()) {
        QMessageBox::critical(this, tr("Error!"), describedFailure(result, orphan.copy));
        return;
    }
    showChild(child.get());
    child.release()->findChild<RecoveryCopy*>()->adopt(orphan);
}

void TVexaClient::keepRecoveryCopies() {
    recovery->keepCopies();
    for (TVexaChild* child : circuitWindows()) {
        child->endGesture();
        child->findChild<RecoveryCopy*>()->writeNow();
    }
    recovery->flush();
}
