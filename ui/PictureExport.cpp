#include "PictureExport.h"

#include "LabelStyle.h"
#include "QtPainterDC.h"
#include "draw/Display.h"
#include "model/Circuit.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace picture_export {

namespace {

QSize sizeAt(const TRect& bounds, double scale) {
    return QSize(static_cast<int>(std::ceil(bounds.Width() * scale)),
                 static_cast<int>(std::ceil(bounds.Height() * scale)));
}

QString cannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot write the picture \"%1\": %2").arg(path, reason);
}

bool writeSvg(const Circuit& circuit, const TRect& bounds, const LabelStyle& labels,
              QSaveFile& file) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    // At the resolution that viewers take for CSS pixels, one pixel of the circuit is one
    // pixel of the picture.
    svg.setResolution(96);
    svg.setSize(sizeAt(bounds, 1.0));
    svg.setViewBox(QRect(QPoint(), sizeAt(bounds, 1.0)));
    svg.setTitle(QStringLiteral("Circuit"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    drawWhole(circuit, painter, 1.0, labels);
    return painter.end();
}

bool writePng(const Circuit& circuit, const TRect& bounds, double scale, const LabelStyle& labels,
              QSaveFile& file) {
    QImage image(sizeAt(bounds, scale), QImage::Format_RGB32);
    if (image.isNull())
        return false;
    QPainter painter(&image);
    drawWhole(circuit, painter, scale, labels);
    painter.end();
    return image.save(&file, "PNG");
}

} // namespace

void drawWhole(const Circuit& circuit, QPainter& painter, double scale, const LabelStyle& labels) {
    const TRect bounds = circuitBounds(circuit, labels);
    painter.fillRect(QRect(QPoint(), sizeAt(bounds, scale)), labels.background());
    painter.scale(scale, scale);
    painter.translate(-bounds.left, -bounds.top);
    QtPainterDC dc(painter, labels);
    displayAll(circuit, dc);
}

Outcome exportTo(const Circuit& circuit, const QString& path, const QFont& labelFont) {
    if (circuit.empty())
        return {cannotWrite(path, QStringLiteral("the circuit has no elements")), 1.0};
    const LabelStyle labels(labelFont, Qt::white);
    const TRect bounds = circuitBounds(circuit, labels);
    const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const double scale = svg ? 1.0
                             : std::min(1.0, static_cast<double>(kMaxPngSide) /
                                                 std::max(bounds.Width(), bounds.Height()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {cannotWrite(path, file.errorString()), scale};
    const bool drawn = svg ? writeSvg(circuit, bounds, labels, file)
                           : writePng(circuit, bounds, scale, labels, file);
    if (!drawn) {
        file.cancelWriting();
        return {cannotWrite(path, file.error() != QFileDevice::NoError
                                      ? file.errorString()
                                      : QStringLiteral("the picture could not be drawn")),
                scale};
    }
    if (!file.commit())
        return {cannotWrite(path, file.errorString()), scale};
    return {QString(), scale};
}

void print(const Circuit& circuit, QPrinter& printer, const QFont& labelFont) {
    if (circuit.empty())
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const LabelStyle labels(labelFont, Qt::white);
    const TRect bounds = circuitBounds(circuit, labels);
    const QRect page = painter.viewport();
    // The printer's pixels are smaller than the screen's: 100% is the screen's size.
    const double screenSize = printer.resolution() / 96.0;
    const double fit = std::min(static_cast<double>(page.width()) / bounds.Width(),
                                static_cast<double>(page.height()) / bounds.Height());
    drawWhole(circuit, painter, std::min(screenSize, fit), labels);
}

} // namespace picture_export
