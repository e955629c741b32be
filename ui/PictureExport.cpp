/*
 * Turns a circuit, or anything a callback paints, into a PNG or SVG file, and a circuit into
 * printed pages. exportTo and exportDrawing first settle the framed size and the scale, then pass
 * a drawing callback to writePictureFile, which puts the file in place only when the callback
 * returns true. A circuit's PNG and its printed pages are drawn by drawWhole, while its SVG goes
 * to writeSvgPicture; writeSvg serves exportDrawing alone. A circuit's bounds depend on the label
 * style, so the same LabelStyle has to serve both measuring and drawing.
 */
#include "PictureExport.h"

#include "LabelStyle.h"
#include "QtPainterDC.h"
#include "SvgPicture.h"
#include "draw/Display.h"
#include "model/Circuit.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace picture_export {

namespace {

// The export's messages translate in a context of their own.
struct PictureExportText {
    Q_DECLARE_TR_FUNCTIONS(PictureExport)
};

// Rounds up, so that a partly covered last pixel still has room: 101 units at a scale of 0.5 make
// 50.5 and so 51 pixels.
QSize sizeAt(const TRect& bounds, double scale) {
    return QSize(static_cast<int>(std::ceil(bounds.Width() * scale)),
                 static_cast<int>(std::ceil(bounds.Height() * scale)));
}

// The circuit's bounds, labels included, and the margin around them.
TRect framed(const Circuit& circuit, int margin, const LabelStyle& labels) {
    const TRect bounds = circuitBounds(circuit, labels);
    // The margin is in circuit units, so it is scaled along with the circuit later: a left bound
    // of 5 and a margin of 20 give -15.
    return {bounds.left - margin, bounds.top - margin, bounds.right + margin,
            bounds.bottom + margin};
}

// On a clear background a label's box is left clear too, its text alone drawn.
LabelStyle pictureLabels(const QFont& font, const Options& options) {
    return LabelStyle(font, options.transparent ? QColor(Qt::transparent) : QColor(Qt::white));
}

QString cannotWrite(const QString& path, const QString& reason) {
    // Both values go in with one arg call; chained calls would also replace a "%2" that happens to
    // stand in the path.
    return PictureExportText::tr("Cannot write the picture \"%1\": %2").arg(path, reason);
}

// At the resolution that viewers take for CSS pixels, one pixel of the drawing is one
// pixel of the picture.
bool writeSvg(QSize size, const QString& title, QIODevice& file,
              const std::function<void(QPainter&)>& draw) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setResolution(96);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(), size));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    draw(painter);
    // Ending the painter completes the picture, so its result too decides whether writePictureFile
    // keeps the file.
    return painter.end();
}

bool writePng(QSize size, QIODevice& file, const std::function<void(QPainter&)>& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image is null for an empty size or when its memory cannot be had; returning false makes
    // writePictureFile drop the file.
    if (image.isNull())
        return false;
    // A new QImage holds uninitialised memory, and whatever the callback leaves unpainted must
    // come out clear.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    // The painter has to finish with the image before it is saved.
    painter.end();
    return image.save(&file, "PNG");
}

bool isSvg(const QString& path) {
    return path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

// The scale a PNG picture of `size` pixels at 100% is drawn at.
double pngScale(QSize size, const Options& options) {
    const double wanted = std::clamp(options.scale, kMinPngScale, kMaxPngScale);
    // The size limit comes after the clamp, so the result can fall below kMinPngScale: a picture
    // 10000 wide asked for at 1.0 gets 8192 / 10000 = 0.8192, and one 20000 wide gets 0.4096.
    return std::min(wanted,
                    static_cast<double>(kMaxPngSide) / std::max(size.width(), size.height()));
}

} // namespace

void drawWhole(const Circuit& circuit, QPainter& painter, double scale, const Options& options,
               bool vectors, const LabelStyle& labels) {
    // The circuit is measured again here, so the margin and labels must be those the caller sized
    // its image or pages with, or the picture would be shifted or cut. The scale comes from the
    // argument; options.scale is not read.
    const TRect bounds = framed(circuit, options.margin, labels);
    // Filled before the painter is scaled, so the size is given in target pixels.
    if (!options.transparent)
        painter.fillRect(QRect(QPoint(), sizeAt(bounds, scale)), Qt::white);
    painter.scale(scale, scale);
    // Moving after scaling works in circuit units: with a left bound of -15, x = -15 lands on 0.
    painter.translate(-bounds.left, -bounds.top);
    QtPainterDC dc(
        painter, labels,
        {.vectors = vectors, .antialiased = vectors, .blackAndWhite = options.blackAndWhite});
    displayAll(circuit, dc);
}

Outcome exportTo(const Circuit& circuit, const QString& path, const QString& title,
                 const QFont& labelFont, const Options& options) {
    // There is nothing to frame, so no file is opened and one already at the path stays as it was.
    if (circuit.empty())
        return {cannotWrite(path, PictureExportText::tr("the circuit has no elements")), 1.0};
    const LabelStyle labels = pictureLabels(labelFont, options);
    const TRect bounds = framed(circuit, options.margin, labels);
    const QSize whole = sizeAt(bounds, 1.0);
    const bool svg = isSvg(path);
    const double scale = svg ? 1.0 : pngScale(whole, options);
    const QString error = writePictureFile(path, [&](QIODevice& file) {
        if (svg)
            return writeSvgPicture(circuit, bounds, title, labels, options, file);
        return writePng(sizeAt(bounds, scale), file, [&](QPainter& painter) {
            drawWhole(circuit, painter, scale, options, scale > 1.0, labels);
        });
    });
    return {error.isEmpty() ? QString() : cannotWrite(path, error), scale};
}

Outcome exportDrawing(const QString& path, QSize size, const QString& title, const Options& options,
                      const std::function<void(QPainter&)>& draw) {
    const QSize framed =
        size.grownBy(QMargins(options.margin, options.margin, options.margin, options.margin));
    const bool svg = isSvg(path);
    const double scale = svg ? 1.0 : pngScale(framed, options);
    const auto drawFramed = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, scale > 1.0);
        if (!options.transparent)
            painter.fillRect(QRect(QPoint(), framed), Qt::white);
        // In this order the margin grows with the picture: 10 at a scale of 2 shifts the drawing
        // by 20 pixels.
        painter.scale(scale, scale);
        painter.translate(options.margin, options.margin);
        draw(painter);
    };
    const QString error = writePictureFile(path, [&](QIODevice& file) {
        return svg ? writeSvg(framed, title, file, drawFramed)
                   : writePng(QSize(static_cast<int>(std::ceil(framed.width() * scale)),
                                    static_cast<int>(std::ceil(framed.height() * scale))),
                              file, drawFramed);
    });
    return {error.isEmpty() ? QString() : cannotWrite(path, error), scale};
}

QString writePictureFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!write(file)) {
        file.cancelWriting();
        return file.error() != QFileDevice::NoError
                   ? file.errorString()
                   : PictureExportText::tr("the picture could not be drawn");
    }
    // Only commit() replaces the file at the path. It also fails when an earlier write to the
    // device failed, so a full disk is reported even if `write` returned true.
    if (!file.commit())
        return file.errorString();
    return {};
}

// 100% is the screen's size: the printer's pixels are smaller. The page's viewport is the
// printable area, so each page shows the next piece of the picture, left to right and then
// down.
int print(const Circuit& circuit, QPrinter& printer, const QFont& labelFont,
          const Options& options) {
    if (circuit.empty())
        return 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const LabelStyle labels = pictureLabels(labelFont, options);
    const TRect bounds = framed(circuit, options.margin, labels);
    const QSize page = painter.viewport().size();
    // Printer pixels for one screen pixel at 100%, with 96 screen pixels to the inch: 600 dpi
    // gives 6.25.
    const double screenSize = printer.resolution() / 96.0;
    const double fit = std::min(static_cast<double>(page.width()) / bounds.Width(),
                                static_cast<double>(page.height()) / bounds.Height());
    const double mostPages = fit * std::sqrt(static_cast<double>(kMaxPrintPages));
    // `fit` fills one page's width or height, so 8 times that spans at most 8 pages each way, 64
    // in all. Rounding down to six decimals keeps a product a hair too large from being rounded up
    // by sizeAt into a ninth column: for a circuit 3000 wide on pages of 1000, 2.666666 gives
    // 7999.998, so 8000 pixels and 8 columns.
    const double scale =
        options.fitToPage ? std::min(fit, kMaxPngScale * screenSize)
                          : std::min(options.scale * screenSize, std::floor(mostPages * 1e6) / 1e6);
    const QSize whole = sizeAt(bounds, scale);
    // A division that rounds up: 2100 pixels on pages of 1000 need (2100 + 999) / 1000 = 3
    // columns.
    const int columns = (whole.width() + page.width() - 1) / page.width();
    const int rows = (whole.height() + page.height() - 1) / page.height();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // begin() has already opened the first page.
            if (row > 0 || column > 0)
                printer.newPage();
            // drawWhole leaves its scale and offset on the painter; without save and restore they
            // would add up from page to page.
            painter.save();
            // The clip is set before the shift, so it stays on the page while the picture moves
            // beneath it.
            painter.setClipRect(QRect(QPoint(), page));
            painter.translate(-column * page.width(), -row * page.height());
            drawWhole(circuit, painter, scale, options, true, labels);
            painter.restore();
        }
    return rows * columns;
}

} // namespace picture_export
