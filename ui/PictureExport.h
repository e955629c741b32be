#pragma once

#include <QString>

class Circuit;
class LabelStyle;
class QFont;
class QPainter;
class QPrinter;

// Pictures of a whole circuit, visible part or not, with the levels as they are now: PNG
// and SVG files and printed pages, all drawn as the window draws at 100%, labels in the
// window's font.
namespace picture_export {

// A PNG picture is at most this many pixels wide and high; a larger circuit is drawn
// smaller to fit (an SVG picture has no such limit).
constexpr int kMaxPngSide = 8192;

struct Outcome {
    QString error;      // why nothing was written; empty when the picture was written
    double scale = 1.0; // below 1 when a PNG picture had to be drawn smaller
};

// Writes an SVG picture when the path ends in ".svg", else a PNG picture. The file is
// written in full under another name and then put in place, so that a failure leaves no
// partial file.
Outcome exportTo(const Circuit& circuit, const QString& path, const QFont& labelFont);
// The whole circuit on the printer's page, at 100% or smaller to fit it.
void print(const Circuit& circuit, QPrinter& printer, const QFont& labelFont);
// The whole circuit on the style's background, its bounds' top-left corner at the
// painter's origin, `scale` times its size.
void drawWhole(const Circuit& circuit, QPainter& painter, double scale, const LabelStyle& labels);

} // namespace picture_export
