#include "TVexaChild.h"

#include "ClientSurface.h"
#include "FileChooser.h"
#include "model/ElementFactory.h"

#include <QCloseEvent>
#include <QFile>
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
    setWindowTitle(QStringLiteral("Untitled"));
    InitVexaChild();
}

TVexaChild::TVexaChild(std::shared_ptr<FileChooser> chooser, const QString& name, QWidget* parent)
    : QAbstractScrollArea(parent), TimerID(count++), fileChooser(std::move(chooser)),
      fileName(name) {
    setWindowTitle(name);
    InitVexaChild();
    const FileResult result = cir.load(localPath(fileName));
    if (!result.ok())
        throw CircuitFileError(result.describe(fileName.toStdString()));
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
    timer.start();
}

void TVexaChild::EvTimer(int timerId) {
    if (paused || timerId != TimerID)
        return;
    cir.step();
    Redisplay();
}

void TVexaChild::Redisplay() {
    ClientSurface surface(*this);
    cir.displayAll(surface.dc());
}

void TVexaChild::Paint(TDC& dc) {
    cir.displayAll(dc);
}

void TVexaChild::Repaint() {
    shownPicture.fill(viewport()->palette().color(viewport()->backgroundRole()));
    ClientSurface surface(*this);
    Paint(surface.dc());
}

void TVexaChild::AddElement(primID kind) {
    ClientSurface surface(*this);
    cir.addgate(makeElement(kind), surface.dc());
    MarkModified();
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
    return saveTo(fileName);
}

bool TVexaChild::SaveAsFile() {
    const QString path = fileChooser->saveFileName(this);
    if (path.isEmpty() || !saveTo(path))
        return false;
    ChangeName(path);
    return true;
}

void TVexaChild::ChangeName(const QString& name) {
    fileName = name;
    setWindowTitle(name);
}

bool TVexaChild::saveTo(const QString& path) {
    const FileResult result = cir.save(localPath(path));
    if (!result.ok()) {
        QMessageBox::critical(this, QStringLiteral("Error!"),
                              QString::fromStdString(result.describe(path.toStdString())));
        return false;
    }
    modified = false;
    return true;
}

bool TVexaChild::confirmClose() {
    if (!modified)
        return true;
    const auto answer = QMessageBox::warning(
        this, QStringLiteral("Torvane"),
        QStringLiteral("The circuit in \"%1\" has changed.\nDo you want to save it?")
            .arg(windowTitle()),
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
