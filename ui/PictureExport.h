#pragma once

#include <QSize>
#include <QString>
#include <functional>

class Circuit;
class LabelStyle;
class QFont;
class QIODevice;
class QPainter;
class QPrinter;

// Pictures of a whole circuit, visible part or not, with the levels as they are now: PNG
// and SVG files and printed pages, all drawn as the window draws at 100%, labels in the
// window's font.
namespace picture_export {

// A PNG picture is at most this many pixels wide and high; a larger circuit is drawn
// smaller to fit (an SVG picture has no such limit).
constexpr int kMaxPngSide = 8192;

// How a picture is drawn: fitted to the page or at a scale over as many pages as it needs
// (print), or at a scale (a PNG picture from 50% to 400%, antialiased above
// 100%; SVG and print always as vectors), with a margin of circuit pixels around the
// circuit, on white or (PNG and SVG) a clear background, in colour or black and white.
struct Options {
    bool fitToPage = true; // print only: as large as one page holds, at most 400%
    double scale = 1.0;
    int margin = 0;
    bool transparent = false;
    bool blackAndWhite = false;
};
inline constexpr double kMinPngScale = 0.5;
inline constexpr double kMaxPngScale = 4.0;

struct Outcome {
    QString error;      // why nothing was written; empty when the picture was written
    double scale = 1.0; // below 1 when a PNG picture had to be drawn smaller
};

// Writes an SVG picture when the path ends in ".svg", else a PNG picture. The file is
// written in full under another name and then put in place, so that a failure leaves no
// partial file. An SVG picture carries `title`, the circuit's name, as its title.
Outcome exportTo(const Circuit& circuit, const QString& path, const QString& title,
                 const QFont& labelFont, const Options& options = {});
// A picture of anything QPainter draws, `size` pixels at 100% from the painter's origin:
// SVG or PNG as exportTo chooses, at the options' scale (a PNG picture within kMaxPngSide),
// with their margin and background; `title` names an SVG picture.
Outcome exportDrawing(const QString& path, QSize size, const QString& title, const Options& options,
                      const std::function<void(QPainter&)>& draw);
// Writes a picture file through `write`, in full under another name and then put in place,
// so that a failure leaves no partial file. Returns why it failed, or an empty string.
QString writePictureFile(const QString& path, const std::function<bool(QIODevice&)>& write);
// A printout at a scale needs at most this many pages; a larger one is drawn smaller.
constexpr int kMaxPrintPages = 64;
// The whole circuit on the printer's pages, as vectors; returns the number of pages.
int print(const Circuit& circuit, QPrinter& printer, const QFont& labelFont,
          const Options& options = {});
// The whole circuit and its margin, its top-left corner at the painter's origin, `scale`
// times its size, drawn as vectors or as the screen's pixels, labels in the style.
void drawWhole(const Circuit& circuit, QPainter& painter, double scale, const Options& options,
               bool vectors, const LabelStyle& labels);

} // namespace picture_export
