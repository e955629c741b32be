#include "TVexaClient.h"

#include "FileChooser.h"
#include "Globals.h"
#include "StatusLine.h"
#include "TVexaChild.h"

#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStringList>

namespace {

void setStatusText(const QString& text) {
    if (statusLine)
        statusLine->SetText(text);
}

} // namespace

TVexaClient::TVexaClient(QWidget* parent)
    : QMdiArea(parent), fileChooser(std::make_shared<DialogFileChooser>()) {}

TVexaClient::~TVexaClient() = default;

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
    // The area drops its own connections to a window it lets go, so this one is on the
    // circuit window. A window on its way out is no longer counted (circuitWindows).
    connect(child, &QObject::destroyed, this, &TVexaClient::circuitWindowsChanged);
    window->show();
    setActiveSubWindow(window);
    emit circuitWindowsChanged();
}

void TVexaClient::CmFileOpen() {
    const QString path = fileChooser->openFileName(this);
    if (path.isEmpty())
        return;
    try {
        showChild(new TVexaChild(fileChooser, path));
    } catch (const CircuitFileError& error) {
        QMessageBox::critical(this, QStringLiteral("Error!"), QString::fromStdString(error.what()));
    }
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
        QStringLiteral("Written by the Torvane developers"),
        QStringLiteral("Circuit engine and files: the Torvane project"),
        QStringLiteral("Windows and drawing: the Torvane project"),
        QString(),
        QStringLiteral("Version 0.9999847326"),
        QStringLiteral("(inaccuracy due to Pentium compilation)"),
    }
        .join(QLatin1Char('\n'));
}

void TVexaClient::CmHelpAbout() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("About Digital Circuit Simulator"),
                    aboutText(), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TVexaClient::CmAdd(primID kind) {
    if (TVexaChild* child = activeChild())
        child->AddElement(kind);
}

void TVexaClient::CmRunStop() {
    TVexaChild* child = activeChild();
    if (!child)
        return;
    child->paused = child->paused ? 0 : 1;
    setStatusText(child->paused ? QStringLiteral("Circuit Paused")
                                : QStringLiteral("Circuit is Running"));
    child->Repaint();
}

void TVexaClient::CmCircuitStep() {
    TVexaChild* child = activeChild();
    if (!child || !child->paused)
        return;
    child->cir.step();
    setStatusText(QStringLiteral("Circuit was stepped"));
    child->Repaint();
}

void TVexaClient::CmCircuitReset() {
    TVexaChild* child = activeChild();
    if (!child)
        return;
    child->paused = 1;
    child->cir.resetAll();
    setStatusText(QStringLiteral("Circuit was Reset"));
    child->Repaint();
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
