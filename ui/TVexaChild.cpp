#include "TVexaChild.h"

#include "ClientSurface.h"
#include "FileChooser.h"
#include "PictureExport.h"
#include "draw/Display.h"
#include "model/ElementKinds.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

int16_t TVexaChild::count = 0;

namespace {

// Arrow keys and the wheel move the view by half an icon.
constexpr int kScrollLine = 16;

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

TVexaChild::TVexaChild(std::shared_ptr<FileChooser> chooser, QWidget* parent)
    : QAbstractScrollArea(parent), TimerID(count++), fileChooser(std::move(chooser)),
      autoScroller(*viewport()) {
    setCurrentFile(QString());
    InitVexaChild();
}

// The stack empties itself as it goes and says so; a window on its way out no longer
// repaints or tells the commands.
TVexaChild::~TVexaChild() {
    disconnect(&edits, nullptr, this, nullptr);
}

void TVexaChild::InitVexaChild() {
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setSingleStep(kScrollLine);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The picture covers the whole viewport, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    fitPictureToViewport();

    timer.setInterval(TimerRate);
    connect(&timer, &QTimer::timeout, this, [this] { EvTimer(TimerID); });
    connect(&autoScroller, &AutoScroller::scrollBy, this, &TVexaChild::autoScroll);

    edits.setUndoLimit(kUndoLimit);
    connect(&edits, &QUndoStack::indexChanged, this, &TVexaChild::afterStackChange);
    connect(&edits, &QUndoStack::cleanChanged, this, [this] {
        setWindowModified(isModified());
        emit editStateChanged();
    });
    switchClick.setSingleShot(true);
    connect(&switchClick, &QTimer::timeout, this, &TVexaChild::clickedSwitchTimedOut);
}

FileResult TVexaChild::loadFile(const QString& path) {
    const FileResult result = cir.load(localPath(path));
    if (!result.ok())
        return result;
    cir.settleLights();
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

void TVexaChild::EvTimer(int timerId) {
    if (paused || timerId != TimerID)
        return;
    advance();
}

void TVexaChild::advance() {
    cir.step();
    ++steps;
    cir.settleLights();
    Redisplay();
    emit stepped();
}

void TVexaChild::resetCircuit() {
    setPaused(true);
    cir.resetAll();
    steps = 0;
    cir.settleLights();
    Repaint();
}

void TVexaChild::hitSwitch(Primitive* element) {
    cir.hit(element);
    cir.settleLights();
    Repaint();
}

void TVexaChild::Redisplay() {
    followCircuitBounds(scrollOffset());
    const QRect changed = shownPicture.drawOver(cir, view());
    if (!changed.isEmpty())
        viewport()->update(changed);
}

void TVexaChild::Repaint() {
    followCircuitBounds(scrollOffset());
    shownPicture.repaint(cir, view());
    if (hasEditOverlay()) {
        ClientSurface surface(*this);
        paintEditOverlay(surface.qtPainter());
    }
    viewport()->update();
}

ViewTransform TVexaChild::view() const {
    return ViewTransform(zoomFactor, scrollOffset());
}

TPoint TVexaChild::toCircuit(QPoint viewportPoint) const {
    return view().toCircuit(viewportPoint);
}

QPoint TVexaChild::toViewport(TPoint circuitPoint) const {
    return view().toViewport(circuitPoint);
}

QPoint TVexaChild::scrollOffset() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TVexaChild::setZoom(double zoom, QPoint anchor) {
    const double bounded = boundedZoom(zoom);
    if (bounded == zoomFactor)
        return;
    const QPoint offset = view().offsetKeeping(anchor, bounded);
    zoomFactor = bounded;
    scrollTo(offset);
}

void TVexaChild::setZoom(double zoom) {
    setZoom(zoom, viewport()->rect().center());
}

void TVexaChild::zoomIn() {
    setZoom(zoomStepIn(zoomFactor));
}

void TVexaChild::zoomOut() {
    setZoom(zoomStepOut(zoomFactor));
}

// An empty circuit is shown at 100% from the origin.
void TVexaChild::fitCircuit() {
    const TRect bounds = circuitBox();
    if (cir.empty()) {
        zoomFactor = 1.0;
        scrollTo(QPoint(0, 0));
        return;
    }
    // A pixel to spare on every side, so that rounding the centre never cuts an edge off.
    const QSize area = viewport()->size() - QSize(2, 2);
    zoomFactor = boundedZoom(std::min(static_cast<double>(area.width()) / bounds.Width(),
                                      static_cast<double>(area.height()) / bounds.Height()));
    scrollTo(view().scaled(bounds).center() - viewport()->rect().center());
}

void TVexaChild::scrollTo(QPoint offset) {
    movingView = true;
    followCircuitBounds(offset);
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
    movingView = false;
    Repaint();
}

// Found again only after an edit: a step moves nothing, and every tick asks.
TRect TVexaChild::circuitBox() {
    if (!knownBoundsAt || *knownBoundsAt != cir.changes()) {
        knownBounds = circuitBounds(cir, labelStyle());
        knownBoundsAt = cir.changes();
    }
    return knownBounds;
}

void TVexaChild::followCircuitBounds(QPoint offset) {
    const TRect box = circuitBox();
    const QRect range = view().scaled(TRect(std::min(box.left, 0), std::min(box.top, 0),
                                            std::max(box.right, int{kScrollRange}),
                                            std::max(box.bottom, int{kScrollRange})));
    const auto follow = [](QScrollBar* bar, int from, int to, int margin, int keep) {
        bar->setRange(std::min(from - margin, keep), std::max(to, keep));
    };
    follow(horizontalScrollBar(), range.left(), range.right() + 1, viewport()->width(), offset.x());
    follow(verticalScrollBar(), range.top(), range.bottom() + 1, viewport()->height(), offset.y());
}

// The gesture goes on at the same place of the viewport, which now shows another part of
// the circuit; a dragged element moves there and the range grows along with it. The view
// goes no further than a 16-bit coordinate reaches.
void TVexaChild::autoScroll(QPoint delta) {
    constexpr int low = std::numeric_limits<int16_t>::min();
    constexpr int high = std::numeric_limits<int16_t>::max() + kIconSize;
    const QRect reach = view().scaled(TRect(low, low, high, high));
    const QPoint target = scrollOffset() + delta;
    scrollTo(
        QPoint(std::clamp(target.x(), reach.left(), reach.right() + 1 - viewport()->width()),
               std::clamp(target.y(), reach.top(), reach.bottom() + 1 - viewport()->height())));
    EvMouseMove(toCircuit(autoScroller.pointer()));
}

void TVexaChild::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.drawImage(event->rect(), shownPicture.image(), event->rect());
}

// The wheel with Ctrl held zooms about the pointer, one step per notch.
void TVexaChild::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    constexpr int kNotch = 120;
    zoomWheel += event->angleDelta().y();
    const QPoint anchor = event->position().toPoint();
    for (; zoomWheel >= kNotch; zoomWheel -= kNotch)
        setZoom(zoomStepIn(zoomFactor), anchor);
    for (; zoomWheel <= -kNotch; zoomWheel += kNotch)
        setZoom(zoomStepOut(zoomFactor), anchor);
    event->accept();
}

void TVexaChild::resizeEvent(QResizeEvent*) {
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setPageStep(bar->orientation() == Qt::Horizontal ? viewport()->width()
                                                              : viewport()->height());
    fitPictureToViewport();
}

void TVexaChild::fitPictureToViewport() {
    shownPicture.resize(viewport()->size(),
                        viewport()->palette().color(viewport()->backgroundRole()), font());
    Repaint();
}

// Labels are measured in the window's font on its background, so another font or palette
// lays them out anew.
void TVexaChild::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        knownBoundsAt.reset();
        fitPictureToViewport();
    }
}

void TVexaChild::scrollContentsBy(int, int) {
    if (!movingView)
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
    const picture_export::Outcome outcome = picture_export::exportTo(cir, path, font());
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

void TVexaChild::printCircuit() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        picture_export::print(cir, printer, font());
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
