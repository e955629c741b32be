#pragma once

#include "PictureExport.h"
#include "platform/Geometry.h"

#include <QString>

class Circuit;
class LabelStyle;
class QIODevice;
class QPainterPath;

// An SVG picture of a whole circuit, written element by element in drawing order: each
// icon's vector drawing once, as paths in the definitions, and one reference to it per
// element; wires as lines in their pens; labels as text in the labels' font. The picture
// is `frame` (circuit coordinates) at 100%, one circuit pixel one CSS pixel, titled `title`.
// Returns false when the device could not take it all.
bool writeSvgPicture(const Circuit& circuit, const TRect& frame, const QString& title,
                     const LabelStyle& labels, const picture_export::Options& options,
                     QIODevice& device);

// The path as SVG path data, its numbers to a thousandth of a pixel (the precision the
// icons' curves were made to).
QString svgPathData(const QPainterPath& path);
