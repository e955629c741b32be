/*
 * A window that runs, shows, saves, exports and prints one circuit. A timer calls EvTimer, which
 * steps the simulation in batches and draws only when the pacer says so; the simulation reports
 * back through afterStep, afterReset and afterToggle, and inTick keeps a batch from drawing its
 * single steps. Whether the window counts as modified hangs on the undo stack's clean mark, which
 * loading and saving set and closing asks about. Windows running at Maximum share their time
 * through static members, so a change of pause or speed must be followed by shareMaximum.
 */
#include "TVexaChild.h"

#include "TimingDiagram.h"

#include "FileChooser.h"
#include "ModelTexts.h"
#include "PictureExport.h"
#include "PictureOptionsBox.h"
#include "SystemPath.h"
#include "model/ElementKinds.h"
#include "model/VerilogExport.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QWheelEvent>
#include <chrono>

int16_t TVexaChild::count = 0;
// Counts the running windows whose speed is Maximum: two of them and a paused third make 2.
int TVexaChild::windowsAtMaximum = 0;
// Stands for long ago. Half the minimum leaves room to subtract it from a present time without
// overflowing 64 bits, which INT64_MIN itself would not.
int64_t TVexaChild::frameAtMaximumEnded = INT64_MIN / 2;

namespace {

// Gives the name in the bytes the file system uses, so that names beyond ASCII reach the file
// functions intact.
std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

TVexaChild::TVexaChild(std::shared_ptr<FileChooser> chooser, QWidget* parent)
    : QAbstractScrollArea(parent), TimerID(count++), fileChooser(std::move(chooser)),
      pointerGestures(*this), circuitView(*this, cir, selected, pointerGestures),
      autoScroller(*viewport()) {
    simulation.addListener(*this);
    // An empty path makes an untitled window, and a new undo stack is clean, so it starts out
    // unmodified.
    setCurrentFile(QString());
    InitVexaChild();
}

// The stack empties itself as it goes and says so; a window on its way out no longer
// repaints or tells the commands.
TVexaChild::~TVexaChild() {
    disconnect(&edits, nullptr, this, nullptr);
    // Marked as paused first, so that shareMaximum takes this window off the count; otherwise the
    // others would go on sharing time with a window that is gone.
    paused = 1;
    shareMaximum();
    // It reads the recording, which goes with the window.
    delete diagram;
}

void TVexaChild::InitVexaChild() {
    timer.setInterval(pacer.tickInterval());
    connect(&timer, &QTimer::timeout, this, &TVexaChild::EvTimer);
    // The gesture goes on at the same place of the viewport, which now shows another
    // part of the circuit.
    connect(&autoScroller, &AutoScroller::scrollBy, this, [this](QPoint delta) {
        // The scroll comes first, since the pointer must be mapped with the new position of the
        // view.
        circuitView.scrollAlong(delta);
        EvMouseMove(circuitView.toCircuit(autoScroller.pointer()));
    });

    // Qt accepts an undo limit only while the stack is empty, so this has to happen before the
    // first edit.
    edits.setUndoLimit(kUndoLimit);
    connect(&edits, &QUndoStack::indexChanged, this, &TVexaChild::afterStackChange);
    connect(&edits, &QUndoStack::cleanChanged, this, [this] {
        setWindowModified(isModified());
        emit editStateChanged();
    });
}

FileResult TVexaChild::loadFile(const QString& path) {
    return load(path, path, true);
}

// The contents come from the copy, but the window takes the original's name and counts as
// modified: closing asks, and saving writes to the original.
FileResult TVexaChild::loadRecovered(const QString& copy, const QString& originalPath) {
    return load(copy, originalPath, false);
}

// Replaces the circuit only; the file name, the clean mark and the disk stamp stay as they are.
// load adds those.
FileResult TVexaChild::loadCopy(const QString& path) {
    const FileResult result = simulation.load(localPath(path));
    if (result.ok())
        Repaint();
    return result;
}

FileResult TVexaChild::load(const QString& source, const QString& shownPath, bool saved) {
    const FileResult result = loadCopy(source);
    if (!result.ok())
        return result;
    // resetClean leaves the stack with no clean state at all, so undoing every edit does not make
    // a recovered circuit look saved.
    if (saved)
        edits.setClean();
    else
        edits.resetClean();
    // The stamp is that of the shown file, not of the source, because the shown file is the one
    // SaveFile compares and overwrites.
    diskStamp.take(shownPath);
    setCurrentFile(shownPath);
    return result;
}

void TVexaChild::setPaused(bool pause) {
    paused = pause ? 1 : 0;
    shareMaximum();
    if (pause) {
        timer.stop();
        // What the last ticks stepped without drawing.
        Redisplay();
        showDiagramSteps();
        return;
    }
    // Read at each start, as the window may have moved to another screen while paused.
    if (const QScreen* shownOn = screen())
        pacer.setFrameRate(shownOn->refreshRate());
    // A frame noted before the pause would be reported with the whole pause as its drawing time.
    frameAtMaximumBegan.reset();
    pacer.start(now());
    timer.start();
}

void TVexaChild::setSpeed(int stepsPerSecond) {
    // The pacer gets the new speed first, so that the interval read from it next belongs to that
    // speed.
    pacer.setSpeed(stepsPerSecond, now());
    timer.setInterval(pacer.tickInterval());
    shareMaximum();
}

// One clock for every window, since the windows at Maximum share their time.
int64_t TVexaChild::now() {
    // A steady clock does not jump when the system time is set, so the differences between two
    // readings hold.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TVexaChild::shareMaximum() {
    const bool sharing = !paused && speed() == StepPacer::kMaximum;
    // Only a change alters the count, so calling this twice in the same state adds nothing, and
    // each window counts at most once.
    if (sharing != sharesMaximum)
        windowsAtMaximum += sharing ? 1 : -1;
    sharesMaximum = sharing;
}

void TVexaChild::EvTimer() {
    if (paused)
        return;
    if (speed() == StepPacer::kMaximum)
        stepAtMaximum();
    else
        stepAtSpeed();
}

// A turn of the event loop either steps or draws, so that input waits for a slice or a
// frame, never both.
void TVexaChild::stepAtMaximum() {
    const int64_t sliceStart = now();
    // drawFrame has already reported the frame up to its own return. This reports it again up to
    // the start of this turn, which takes in what the event loop did in between, painting
    // included.
    if (frameAtMaximumBegan) {
        pacer.drew(*frameAtMaximumBegan, sliceStart);
        frameAtMaximumBegan.reset();
    }
    if (pacer.drawsAtMaximum(sliceStart, windowsAtMaximum, frameAtMaximumEnded)) {
        drawFrame(sliceStart);
        // Shared by the windows, so that each of them can tell when a frame at Maximum last ended,
        // whichever window drew it.
        frameAtMaximumEnded = now();
        frameAtMaximumBegan = sliceStart;
        return;
    }
    // This local count hides the static one that numbers the windows.
    uint64_t count = 0;
    inTick = true;
    // The clock is read every few steps only: a small circuit steps in less time.
    for (int64_t at = sliceStart;
         count == 0 || !pacer.sliceEnds(sliceStart, at, windowsAtMaximum, frameAtMaximumEnded);
         at = now()) {
        // The test for a count of 0 lets at least one batch of 16 run even if the slice is already
        // over, so a window gets on however many share the time.
        simulation.step(16);
        count += 16;
    }
    // Left set, it would keep a later single step from being drawn and from emitting its signal.
    inTick = false;
    pacer.stepped(count, now());
}

void TVexaChild::stepAtSpeed() {
    const uint64_t count = pacer.due(now());
    inTick = true;
    simulation.step(count);
    inTick = false;
    pacer.stepped(count, now());
    // The clock is read again so that the start handed to drawFrame leaves out the steps just
    // made.
    if (const int64_t stepped = now(); pacer.frameDue(stepped))
        drawFrame(stepped);
}

void TVexaChild::drawFrame(int64_t start) {
    Redisplay();
    showDiagramSteps();
    pacer.drew(start, now());
}

// Runs outside a tick, so afterStep draws the step at once and emits stepped.
void TVexaChild::advance() {
    simulation.step();
}

Settler::Outcome TVexaChild::settle() {
    return settler.settle(simulation);
}

// Leaves the window paused. The picture and the diagram are renewed by afterReset, not here.
void TVexaChild::resetCircuit() {
    setPaused(true);
    simulation.reset();
}

void TVexaChild::hitSwitch(Primitive* element) {
    simulation.toggle(*element);
}

// A running window's ticks draw their steps once a frame; telling each of them would cost
// the fastest speed a good part of its steps.
void TVexaChild::afterStep(uint64_t) {
    if (inTick)
        return;
    Redisplay();
    showDiagramSteps();
    emit stepped();
}

void TVexaChild::afterReset() {
    Repaint();
    refreshDiagram();
}

// Drawn over, only what changed; at Maximum its next frame, less than a display frame
// away, shows the switch, so that the click's own turn stays short.
void TVexaChild::afterToggle(const Primitive&) {
    if (paused || speed() != StepPacer::kMaximum)
        Redisplay();
}

void TVexaChild::paintEvent(QPaintEvent* event) {
    circuitView.paint(*event);
}

void TVexaChild::wheelEvent(QWheelEvent* event) {
    // What the view does not take as a zoom goes on to the base class, which scrolls.
    if (!circuitView.wheelZoom(*event))
        QAbstractScrollArea::wheelEvent(event);
}

void TVexaChild::resizeEvent(QResizeEvent*) {
    circuitView.resized();
}

void TVexaChild::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        circuitView.fontChanged();
}

void TVexaChild::scrollContentsBy(int, int) {
    circuitView.scrolled();
}

QSize TVexaChild::sizeHint() const {
    return QSize(480, 360);
}

// False means that nothing was saved: the user declined or cancelled, or the write failed.
// confirmClose passes it on to keep the window open.
bool TVexaChild::SaveFile() {
    if (fileName.isEmpty())
        return SaveAsFile();
    if (diskStamp.changedSince(fileName) && !confirmOverwrite())
        return false;
    return saveTo(fileName);
}

// Another window or program wrote the file since this window read or wrote it.
bool TVexaChild::confirmOverwrite() {
    // Once the message box is up, a drag in progress would miss the release of its button, so it
    // is ended first.
    endGesture();
    const auto answer =
        QMessageBox::warning(this, QStringLiteral("Torvane"),
                             tr("\"%1\" was changed on disk since it was opened or saved here.\n"
                                "Do you want to overwrite it?")
                                 .arg(displayName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

bool TVexaChild::SaveAsFile() {
    endGesture();
    const QString chosen = fileChooser->saveFileName(this);
    // An empty name means the user cancelled. It must not go through systemPath, which would turn
    // it into the path of the current folder.
    const QString path = chosen.isEmpty() ? chosen : systemPath(chosen);
    if (path.isEmpty() || !saveTo(path))
        return false;
    // The name changes only after a successful save, so a failed one leaves the window with its
    // old file.
    setCurrentFile(path);
    return true;
}

void TVexaChild::setCurrentFile(const QString& path) {
    fileName = path;
    setWindowFilePath(path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath());
    // Qt shows its modified mark in place of [*], which must therefore be in the title before
    // setWindowModified is called.
    setWindowTitle(displayName() + QStringLiteral("[*]"));
    setWindowModified(isModified());
}

QString TVexaChild::displayName() const {
    return fileName.isEmpty() ? tr("Untitled") : QFileInfo(fileName).fileName();
}

bool TVexaChild::isModified() const {
    return !edits.isClean();
}

bool TVexaChild::saveTo(const QString& path) {
    const FileResult result = cir.save(localPath(path));
    if (!result.ok()) {
        endGesture();
        QMessageBox::critical(this, tr("Error!"), describedFailure(result, path));
        return false;
    }
    // Reached only after a successful write, so a failed save leaves the window modified.
    edits.setClean();
    // Taken after the write; an earlier stamp would make the next save report this one as a change
    // from outside.
    diskStamp.take(path);
    emit fileSaved(path);
    return true;
}

// Beside the circuit's file and named after it; an untitled circuit's in the current folder.
QString TVexaChild::askPictureFile(const QString& nameEnd) {
    // completeBaseName drops only the last ending: adder.v2.cir with .png becomes adder.v2.png.
    const QFileInfo file(fileName.isEmpty() ? displayName() : fileName);
    const QString path = fileChooser->pictureFileName(
        this, file.absoluteDir().filePath(file.completeBaseName() + nameEnd));
    if (path.isEmpty())
        return {};
    const std::optional<picture_export::Options> options = fileChooser->pictureOptions(
        this, path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive), pictureOptions);
    if (!options)
        return {};
    // Remembered only once confirmed, so cancelling keeps the earlier choice. Cancelling either
    // question returns an empty path.
    pictureOptions = *options;
    return path;
}

bool TVexaChild::exportPicture() {
    const QString path = askPictureFile(QStringLiteral(".png"));
    if (path.isEmpty())
        return false;
    const picture_export::Outcome outcome =
        picture_export::exportTo(cir, path, displayName(), font(), pictureOptions);
    if (!outcome.error.isEmpty()) {
        QMessageBox::critical(this, tr("Error!"), outcome.error);
        return false;
    }
    // Tells the user only of a picture below both full size and the size asked for. Asked for 2
    // and given 1.5, it stays silent; asked for 1 and given 0.756, it reports 75%, the fraction
    // cut off.
    if (outcome.scale < std::min(pictureOptions.scale, 1.0))
        QMessageBox::information(
            this, QStringLiteral("Torvane"),
            tr("The circuit is larger than a PNG picture can hold (%1 x %1 pixels), so "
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
    // The leading :: picks the free function, which the member of the same name hides here.
    const FileResult result = ::exportVerilog(cir, localPath(path));
    if (!result.ok()) {
        endGesture();
        QMessageBox::critical(this, tr("Error!"), describedFailure(result, path));
        return false;
    }
    return true;
}

// The print dialog has a tab of its own for the size and black and white.
void TVexaChild::printCircuit() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    auto* choices = new PictureOptionsBox(PictureOptionsBox::Use::Print, printOptions);
    choices->setWindowTitle(tr("Circuit"));
    dialog.setOptionTabs({choices});
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Kept for the next time only after the dialog is accepted, whereas printPreview keeps each
    // change as it is made.
    printOptions = choices->options();
    picture_export::print(cir, printer, font(), printOptions);
}

// Qt's preview, with the size and black and white on its tool bar; the pages follow every
// change of them.
void TVexaChild::printPreview() {
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(tr("Print Preview"));
    auto* choices = new PictureOptionsBox(PictureOptionsBox::Use::Print, printOptions);
    if (auto* bar = preview.findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addWidget(choices);
    }
    // The preview asks for its pages again whenever it needs them, so the options are read at that
    // moment. Capturing the local pointer works because exec returns before this function does.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, choices](QPrinter* pages) {
        picture_export::print(cir, *pages, font(), choices->options());
    });
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    connect(choices, &PictureOptionsBox::changed, this, [this, choices, pages] {
        printOptions = choices->options();
        // updatePreview makes the preview emit paintRequested, so the handler above draws the
        // pages with the new options.
        if (pages)
            pages->updatePreview();
    });
    preview.exec();
}

// True means the window may close. An unmodified circuit closes without a question; after Save the
// answer is SaveFile's, so a failed or cancelled save keeps the window open.
bool TVexaChild::confirmClose() {
    if (!isModified())
        return true;
    endGesture();
    const auto answer = QMessageBox::warning(
        this, QStringLiteral("Torvane"),
        tr("The circuit in \"%1\" has changed.\nDo you want to save it?").arg(displayName()),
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
