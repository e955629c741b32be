#include "TVexaChild.h"

#include "FileChooser.h"
#include "PictureExport.h"
#include "model/ElementKinds.h"
#include "model/VerilogExport.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QWheelEvent>

int16_t TVexaChild::count = 0;

namespace {

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

TVexaChild::TVexaChild(std::shared_ptr<FileChooser> chooser, QWidget* parent)
    : QAbstractScrollArea(parent), TimerID(count++), fileChooser(std::move(chooser)),
      pointerGestures(*this), circuitView(*this, cir, selected, pointerGestures),
      autoScroller(*viewport()) {
    simulation.addListener(*this);
    setCurrentFile(QString());
    InitVexaChild();
}

// The stack empties itself as it goes and says so; a window on its way out no longer
// repaints or tells the commands.
TVexaChild::~TVexaChild() {
    disconnect(&edits, nullptr, this, nullptr);
}

void TVexaChild::InitVexaChild() {
    timer.setInterval(TimerRate);
    connect(&timer, &QTimer::timeout, this, &TVexaChild::EvTimer);
    // The gesture goes on at the same place of the viewport, which now shows another
    // part of the circuit.
    connect(&autoScroller, &AutoScroller::scrollBy, this, [this](QPoint delta) {
        circuitView.scrollAlong(delta);
        EvMouseMove(circuitView.toCircuit(autoScroller.pointer()));
    });

    edits.setUndoLimit(kUndoLimit);
    connect(&edits, &QUndoStack::indexChanged, this, &TVexaChild::afterStackChange);
    connect(&edits, &QUndoStack::cleanChanged, this, [this] {
        setWindowModified(isModified());
        emit editStateChanged();
    });
}

FileResult TVexaChild::loadFile(const QString& path) {
    const FileResult result = simulation.load(localPath(path));
    if (!result.ok())
        return result;
    edits.setClean();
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

void TVexaChild::EvTimer() {
    if (!paused)
        advance();
}

void TVexaChild::advance() {
    simulation.step();
}

Settler::Outcome TVexaChild::settle() {
    return settler.settle(simulation);
}

void TVexaChild::resetCircuit() {
    setPaused(true);
    simulation.reset();
}

void TVexaChild::hitSwitch(Primitive* element) {
    simulation.toggle(*element);
}

void TVexaChild::afterStep(uint64_t) {
    Redisplay();
    refreshDiagram();
    emit stepped();
}

void TVexaChild::afterReset() {
    Repaint();
    refreshDiagram();
}

void TVexaChild::afterToggle(const Primitive&) {
    Repaint();
}

void TVexaChild::paintEvent(QPaintEvent* event) {
    circuitView.paint(*event);
}

void TVexaChild::wheelEvent(QWheelEvent* event) {
    if (!circuitView.wheelZoom(*event))
        QAbstractScrollArea::wheelEvent(event);
}

void TVexaChild::resizeEvent(QResizeEvent*) {
    circuitView.resized();
}

void TVexaChild::scrollContentsBy(int, int) {
    circuitView.scrolled();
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
    return !edits.isClean();
}

bool TVexaChild::saveTo(const QString& path) {
    const FileResult result = cir.save(localPath(path));
    if (!result.ok()) {
        endGesture();
        QMessageBox::critical(this, QStringLiteral("Error!"),
                              QString::fromStdString(result.describe(path.toStdString())));
        return false;
    }
    edits.setClean();
    diskStamp.take(path);
    emit fileSaved(path);
    return true;
}

bool TVexaChild::exportPicture() {
    const QString path = fileChooser->pictureFileName(this);
    if (path.isEmpty())
        return false;
    const picture_export::Outcome outcome = picture_export::exportTo(cir, path);
    if (!outcome.error.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error!"), outcome.error);
        return false;
    }
    if (outcome.scale < 1.0)
        QMessageBox::information(
            this, QStringLiteral("Torvane"),
            QStringLiteral("The circuit is larger than a PNG picture can hold (%1 x %1 pixels), so "
                           "the picture shows it at %2%. An SVG picture shows it at full size.")
                .arg(picture_export::kMaxPngSide)
                .arg(static_cast<int>(outcome.scale * 100)));
    return true;
}

bool TVexaChild::exportVerilog() {
    const QString name = QFileInfo(displayName()).completeBaseName() + QStringLiteral(".v");
    const QString suggested = fileName.isEmpty() ? name : QFileInfo(fileName).dir().filePath(name);
    const QString path = fileChooser->verilogFileName(this, suggested);
    if (path.isEmpty())
        return false;
    const FileResult result = ::exportVerilog(cir, localPath(path));
    if (!result.ok()) {
        endGesture();
        QMessageBox::critical(this, QStringLiteral("Error!"),
                              QString::fromStdString(result.describe(path.toStdString())));
        return false;
    }
    return true;
}

void TVexaChild::printCircuit() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        picture_export::print(cir, printer);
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
