#pragma once

#include "platform/TIcon.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <vector>

class QPainter;

// The element pictures as vector drawings in the icon's own 32 x 32 coordinates: shapes
// filled one over the other, each in one colour. Drawn at 100% on a 1x surface without
// antialiasing, a drawing gives exactly the pixels of the icon's bitmap (pixels are
// sampled at their centres); at any other size it stays sharp.
struct IconShape {
    QPainterPath path;
    QColor colour;
};
using IconDrawing = std::vector<IconShape>;

// The drawing of an icon; empty for an id that has none.
const IconDrawing& iconDrawing(IconId id);

// How an icon's colours are drawn.
enum class IconColours : uint8_t {
    AsDrawn,
    BlackAndWhite // every colour but black is drawn white, for a monochrome page
};

// The colour a shape is filled with.
QColor shownColour(const IconShape& shape, IconColours colours);

// Draws a drawing with its top-left corner at `at`, in the painter's coordinates.
void drawVector(QPainter& painter, QPointF at, const IconDrawing& drawing,
                IconColours colours = IconColours::AsDrawn);
// The icon's drawing so.
void drawIconVector(QPainter& painter, QPointF at, IconId id,
                    IconColours colours = IconColours::AsDrawn);
