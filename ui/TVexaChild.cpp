#include "TVexaChild.h"

#include "ClientSurface.h"
#include "FileChooser.h"
#include "draw/Display.h"
#include "model/ElementKinds.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

int16_t TVexaChild::count = 0;

namespace {

// Arrow keys and the wheel move the view by half an icon.
constexpr int kScrollLine = 16;

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

TVexaChild::TVexaChild(std::shared_ptr<FileChooser> chooser, QWidget* parent)
    : QAbstractScrollArea(parent), TimerID(count++), fileChooser(std::move(chooser)) {
    setCurrentFile(QString());
    InitVexaChild();
}

void TVexaChild::InitVexaChild() {
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setRange(0, kScrollRange);
        bar->setSingleStep(kScrollLine);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The picture covers the whole viewport, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    fitPictureToViewport();

    timer.setInterval(TimerRate);
    connect(&timer, &QTimer::timeout, this, [this] { EvTimer(TimerID); });
}

FileResult TVexaChild::loadFile(const QString& path) {
    const FileResult result = cir.load(localPath(path));
    if (!result.ok())
        return result;
    cir.settleLights();
    savedAtChange = cir.changes();
    diskStamp.take(path);
    setCurrentFile(path);
    Repaint();
    return result;
}

void TVexaChild::setPaused(bool pause) {
    paused = pause ? 1 : 0;
    if (pause)
        timer.stop();
    else
        timer.start();
}

void TVexaChild::EvTimer(int timerId) {
    if (paused || timerId != TimerID)
        return;
    advance();
}

void TVexaChild::advance() {
    cir.step();
    cir.settleLights();
    Redisplay();
    emit stepped();
}

void TVexaChild::resetCircuit() {
    setPaused(true);
    cir.resetAll();
    cir.settleLights();
    Repaint();
}

void TVexaChild::Redisplay() {
    ClientSurface surface(*this);
    displayAll(cir, surface.dc());
}

void TVexaChild::Paint(TDC& dc) {
    displayAll(cir, dc);
}

void TVexaChild::Repaint() {
    shownPicture.fill(viewport()->palette().color(viewport()->backgroundRole()));
    ClientSurface surface(*this);
    Paint(surface.dc());
}

Primitive* TVexaChild::AddElement(primID kind) {
    return AddElement(kind, TPoint(0, 0));
}

Primitive* TVexaChild::AddElement(primID kind, TPoint at) {
    auto element = makeElement(kind);
    element->move(at);
    Primitive* added = cir.addgate(std::move(element));
    noteEdit();
    // Drawn over the picture as it stands, as a new element appears at once.
    Redisplay();
    return added;
}

void TVexaChild::linkElements(Primitive* source, Primitive* target, Input input) {
    if (cir.link(target, input, source))
        finishEdit();
}

void TVexaChild::moveElement(Primitive* element, TPoint to) {
    if (cir.move(element, to))
        finishEdit();
}

void TVexaChild::hitSwitch(Primitive* element) {
    cir.hit(element);
    cir.settleLights();
    Repaint();
}

void TVexaChild::noteEdit() {
    cir.settleLights();
    setWindowModified(isModified());
}

void TVexaChild::finishEdit() {
    noteEdit();
    Repaint();
}

TPoint TVexaChild::toCircuit(QPoint viewportPoint) const {
    const QPoint p = viewportPoint + scrollOffset();
    return TPoint::fromInts(p.x(), p.y());
}

QPoint TVexaChild::scrollOffset() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TVexaChild::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.drawImage(event->rect(), shownPicture, event->rect());
}

void TVexaChild::resizeEvent(QResizeEvent*) {
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setPageStep(bar->orientation() == Qt::Horizontal ? viewport()->width()
                                                              : viewport()->height());
    fitPictureToViewport();
}

void TVexaChild::fitPictureToViewport() {
    shownPicture = QImage(viewport()->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    Repaint();
}

void TVexaChild::scrollContentsBy(int, int) {
    Repaint();
}

QSize TVexaChild::sizeHint() const {
    return QSize(480, 360);
}

bool TVexaChild::SaveFile() {
    if (fileName.isEmpty())
        return SaveAsFile();
    if (diskStamp.changedSince(fileName) && !confirmOverwrite())
        return false;
    return saveTo(fileName);
}

// Another window or program wrote the file since this window read or wrote it.
bool TVexaChild::confirmOverwrite() {
    endGesture();
    const auto answer = QMessageBox::warning(
        this, QStringLiteral("Torvane"),
        QStringLiteral("\"%1\" was changed on disk since it was opened or saved here.\n"
                       "Do you want to overwrite it?")
            .arg(displayName()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

bool TVexaChild::SaveAsFile() {
    endGesture();
    const QString path = fileChooser->saveFileName(this);
    if (path.isEmpty() || !saveTo(path))
        return false;
    setCurrentFile(path);
    return true;
}

void TVexaChild::setCurrentFile(const QString& path) {
    fileName = path;
    setWindowFilePath(path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath());
    setWindowTitle(displayName() + QStringLiteral("[*]"));
    setWindowModified(isModified());
}

QString TVexaChild::displayName() const {
    return fileName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(fileName).fileName();
}

bool TVexaChild::isModified() const {
    return cir.changes() != savedAtChange;
}

bool TVexaChild::saveTo(const QString& path) {
    const FileResult result = cir.save(localPath(path));
    if (!result.ok()) {
        endGesture();
        QMessageBox::critical(this, QStringLiteral("Error!"),
                              QString::fromStdString(result.describe(path.toStdString())));
        return false;
    }
    savedAtChange = cir.changes();
    diskStamp.take(path);
    setWindowModified(false);
    return true;
}

bool TVexaChild::confirmClose() {
    if (!isModified())
        return true;
    endGesture();
    const auto answer = QMessageBox::warning(
        this, QStringLiteral("Torvane"),
        QStringLiteral("The circuit in \"%1\" has changed.\nDo you want to save it?")
            .arg(displayName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return SaveFile();
    return answer == QMessageBox::Discard;
}

void TVexaChild::closeEvent(QCloseEvent* event) {
    if (confirmClose())
        event->accept();
    else
        event->ignore();
}
