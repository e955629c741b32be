#include "IconDrawings.h"

#include "model/ElementKinds.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QRectF>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);

// Bold 5 x 7 glyphs of the icons' lettering ('#' is ink), the shapes of their bitmaps.
struct Glyph {
    char name;
    std::array<std::string_view, 7> rows;
};
constexpr std::array<Glyph, 5> kGlyphs{{
    {'0', {" ### ", "## ##", "## ##", "## ##", "## ##", "## ##", " ### "}},
    {'1', {"  ## ", " ### ", "  ## ", "  ## ", "  ## ", "  ## ", " ####"}},
    {'5', {"#####", "##   ", "#### ", "   ##", "   ##", "## ##", " ### "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'v', {"     ", "     ", "## ##", "## ##", "## ##", " ### ", "  #  "}},
}};
constexpr int kGlyphWidth = 5;

// A point on the circle about `centre`, at `degrees` counter-clockwise from three o'clock.
QPointF onCircle(QPointF centre, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

// The radius of the circle about `centre` that holds the same pixel centres of the icon as
// one of `radius`, midway between the nearest centres inside and outside, so that no
// centre lies near the edge where rounding could move it to the other side.
double fittedRadius(QPointF centre, double radius) {
    double inside = 0;
    double outside = 2.0 * kIconSize;
    for (int row = 0; row < kIconSize; ++row)
        for (int column = 0; column < kIconSize; ++column) {
            const double d = std::hypot(column + 0.5 - centre.x(), row + 0.5 - centre.y());
            if (d <= radius)
                inside = std::max(inside, d);
            else
                outside = std::min(outside, d);
        }
    return (inside + outside) / 2;
}

// Appends an arc as a polygon, its points off the circle by a thousandth of a pixel at most.
// Qt's own curves are flattened to a quarter of a pixel when drawn, too coarse for the
// circles to keep the bitmaps' pixels.
void appendArc(QPainterPath& path, QPointF centre, double radius, double startDegrees,
               double sweepDegrees) {
    constexpr double kTolerance = 0.001;
    const double step = 2 * std::acos(1 - kTolerance / radius) * 180 / std::numbers::pi;
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(sweepDegrees) / step)));
    for (int i = 0; i <= segments; ++i)
        path.lineTo(onCircle(centre, radius, startDegrees + sweepDegrees * i / segments));
}

// The circle of the bitmap drawn with its centre and radius.
QPainterPath circle(QPointF centre, double radius) {
    const double fitted = fittedRadius(centre, radius);
    QPainterPath path(onCircle(centre, fitted, 0));
    appendArc(path, centre, fitted, 0, 360);
    path.closeSubpath();
    return path;
}

// Builds a drawing shape by shape, later shapes over earlier ones.
class Sketch {
public:
    explicit Sketch(QColor background = Qt::transparent) {
        if (background.alpha() != 0)
            rect(0, 0, kIconSize - 1, kIconSize - 1, background);
    }

    // The pixel columns left..right and rows top..bottom, inclusive.
    Sketch& rect(int left, int top, int right, int bottom, QColor colour = kBlack) {
        QPainterPath path;
        path.addRect(QRectF(left, top, right - left + 1, bottom - top + 1));
        return add(path, colour);
    }
    Sketch& disc(QPointF centre, double radius, QColor colour = kBlack) {
        return add(circle(centre, radius), colour);
    }
    // The band between two circles about one centre.
    Sketch& ring(QPointF centre, double outer, double inner, QColor colour = kBlack) {
        QPainterPath path = circle(centre, outer);
        path.addPath(circle(centre, inner));
        return add(path, colour);
    }
    // A straight stroke with round ends.
    Sketch& stroke(QPointF from, QPointF to, double width, QColor colour = kBlack) {
        QPainterPath line(from);
        line.lineTo(to);
        QPainterPathStroker pen;
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        QPainterPath outline = pen.createStroke(line);
        outline.setFillRule(Qt::WindingFill);
        return add(outline, colour);
    }
    // Lettering whose top-left pixel is (left, top), one column between the characters;
    // each row of a glyph's ink is one bar.
    Sketch& text(int left, int top, std::string_view characters, QColor colour = kBlack) {
        QPainterPath path;
        for (char c : characters) {
            addGlyph(path, left, top, c);
            left += kGlyphWidth + 1;
        }
        return add(path, colour);
    }
    // Every shape is cut to the icon's box, as its bitmap is: what reaches past it would be
    // drawn on no item's pixels.
    Sketch& add(const QPainterPath& path, QColor colour = kBlack) {
        QPainterPath box;
        box.addRect(QRectF(0, 0, kIconSize, kIconSize));
        const QRectF bounds = path.boundingRect();
        shapes.push_back(
            {box.boundingRect().contains(bounds) ? path : path.intersected(box), colour});
        return *this;
    }

    IconDrawing drawing() const { return shapes; }

private:
    static void addGlyph(QPainterPath& path, int left, int top, char c) {
        for (const Glyph& glyph : kGlyphs) {
            if (glyph.name != c)
                continue;
            for (int row = 0; row < static_cast<int>(glyph.rows.size()); ++row) {
                const std::string_view ink = glyph.rows[row];
                for (std::size_t start = ink.find('#'); start != std::string_view::npos;) {
                    const std::size_t end = std::min(ink.find(' ', start), ink.size());
                    path.addRect(QRectF(left + start, top + row, end - start, 1));
                    start = ink.find('#', end);
                }
            }
        }
    }

    IconDrawing shapes;
};

// The angle at which a circle about `centre` passes through `point`.
double angleTo(QPointF centre, QPointF point) {
    return std::atan2(centre.y() - point.y(), point.x() - centre.x()) * 180 / std::numbers::pi;
}

// The AND body: a straight back at column 6 and a half circle about `centre` for the nose.
QPainterPath andBody(QPointF centre) {
    const double radius = fittedRadius(centre, 11);
    QPainterPath body(QPointF(6, 5));
    appendArc(body, centre, radius, 90, -180);
    body.lineTo(6, 27);
    body.closeSubpath();
    return body;
}

IconDrawing andGate() {
    return Sketch()
        .add(andBody(QPointF(16, 16)))
        .rect(0, 9, 5, 10)
        .rect(0, 21, 5, 22)
        .rect(27, 15, 31, 16)
        .disc(QPointF(17, 16), 2.0, kWhite)
        .drawing();
}

// The OR body: a concave back (a circle bulging into the body) and a nose where two circles
// of `noseRadius` meet; the smaller they are, the shorter the nose.
QPainterPath orBody(double noseRadius) {
    const QPointF back(-4.6, 16);
    const double backRadius = fittedRadius(back, 14.6);
    const QPointF upper(9, 5 + noseRadius);
    const QPointF lower(9, 27 - noseRadius);
    const double fittedNose = fittedRadius(upper, noseRadius);
    const double halfHeight =
        std::sqrt(fittedNose * fittedNose - (upper.y() - 16) * (upper.y() - 16));
    const QPointF nose(9 + halfHeight, 16);
    // The body spans rows 5 to 26: the back arc runs between those rows' top and bottom.
    const double backReach = std::sqrt(backRadius * backRadius - 11 * 11);
    const double backAngle = angleTo(back, QPointF(back.x() + backReach, 27));
    QPainterPath body(QPointF(back.x() + backReach, 5));
    body.lineTo(9, 5);
    const double upperStart = angleTo(upper, QPointF(9, 5));
    appendArc(body, upper, fittedNose, upperStart, angleTo(upper, nose) - upperStart);
    const double lowerEnd = angleTo(lower, QPointF(9, 27));
    appendArc(body, lower, fittedNose, angleTo(lower, nose), lowerEnd - angleTo(lower, nose));
    appendArc(body, back, backRadius, backAngle, -2 * backAngle);
    body.closeSubpath();
    return body;
}

// The nose radii of the full OR body (nose at column 28) and of the short one that leaves
// room for an output bubble (nose at column 23.5).
constexpr double kOrNose = 21.9;
constexpr double kShortOrNose = 15.0;

// The second back of the exclusive gates: a band along the OR's back, four columns further
// out, over the body's rows.
Sketch& exclusiveBack(Sketch& sketch) {
    const QPointF centre(-8.6, 16);
    QPainterPath band = circle(centre, 14.6);
    band.addPath(circle(centre, 12.6));
    QPainterPath rows;
    rows.addRect(QRectF(0, 5, kIconSize, 22));
    return sketch.add(band.intersected(rows));
}

// The inverting output: a ring on the lead at column 26.
Sketch& bubble(Sketch& sketch) {
    return sketch.disc(QPointF(26, 16), 3.6).disc(QPointF(26, 16), 1.6, kWhite);
}

// The bubble on its output lead, for a gate whose body ends by column 23.
Sketch& outputBubble(Sketch& sketch) {
    return bubble(sketch.rect(22, 15, 31, 16));
}

// OR, XOR, NOR or XNOR: an inverted gate's shorter nose leaves room for its bubble, and its
// white plus moves with the nose.
IconDrawing orFamily(bool exclusive, bool inverted) {
    Sketch sketch;
    sketch.add(orBody(inverted ? kShortOrNose : kOrNose)).rect(0, 8, 8, 9).rect(0, 21, 8, 22);
    if (exclusive)
        exclusiveBack(sketch);
    if (inverted)
        outputBubble(sketch);
    else
        sketch.rect(26, 15, 31, 16);
    const int shift = inverted ? 2 : 0;
    return sketch.rect(14 - shift, 15, 21 - shift, 16, kWhite)
        .rect(17 - shift, 12, 18 - shift, 19, kWhite)
        .drawing();
}

IconDrawing nandGate() {
    Sketch sketch;
    sketch.add(andBody(QPointF(12, 16))).rect(0, 9, 5, 10).rect(0, 21, 5, 22);
    return outputBubble(sketch).disc(QPointF(13, 16), 2.0, kWhite).drawing();
}

IconDrawing notGate() {
    // The tip a fiftieth of a pixel further out, so that the pixel centres lying exactly on
    // the slopes are inside on both, as in the bitmap.
    QPainterPath triangle(QPointF(6, 5));
    triangle.lineTo(23.02, 16);
    triangle.lineTo(6, 27);
    triangle.closeSubpath();
    Sketch sketch;
    return bubble(sketch.rect(0, 15, 31, 16).add(triangle)).drawing();
}

IconDrawing highSource() {
    QPainterPath arrow(QPointF(10, 1));
    arrow.lineTo(14.5, 8);
    arrow.lineTo(5.5, 8);
    arrow.closeSubpath();
    return Sketch().add(arrow).rect(9, 7, 10, 16).rect(9, 15, 31, 16).text(6, 21, "+5v").drawing();
}

// Ground: a lead down to six bars, each shorter than the one above.
IconDrawing lowSource() {
    Sketch sketch;
    sketch.rect(15, 15, 30, 16).rect(15, 15, 16, 19);
    int row = 20;
    for (int half = 12; half > 0; half -= 2, row += 2)
        sketch.rect(16 - half, row, 15 + half, row);
    return sketch.drawing();
}

// A dial with marks at 3, 6 and 9 and the hands at twelve and three.
IconDrawing clockSource() {
    const QPointF centre(16, 16);
    return Sketch()
        .ring(centre, 14.4, 12.4)
        .rect(25, 15, 26, 16)
        .rect(15, 25, 16, 26)
        .rect(5, 15, 6, 16)
        .rect(15, 5, 16, 16)
        .rect(15, 15, 22, 16)
        .disc(centre, 2)
        .drawing();
}

// A frame with a lever up into a U around a 1 (on), or down into an upside-down U around a 0.
IconDrawing toggleSwitch(bool on) {
    Sketch sketch(kWhite);
    sketch.rect(4, 4, 24, 27).rect(6, 6, 22, 25, kWhite).rect(25, 15, 31, 16);
    if (on)
        sketch.rect(8, 9, 20, 23)
            .rect(10, 9, 18, 21, kWhite)
            .rect(13, 24, 15, 31)
            .text(12, 12, "1");
    else
        sketch.rect(8, 8, 20, 22).rect(10, 10, 18, 22, kWhite).rect(13, 0, 15, 7).text(12, 13, "0");
    return sketch.drawing();
}

// A bulb on a screw base, yellow with rays when lit.
IconDrawing lightBulb(bool on) {
    const QPointF centre(17, 13);
    Sketch sketch(kWhite);
    sketch.rect(0, 15, 9, 16)
        .disc(centre, 8.3)
        .disc(centre, 6.6, on ? kYellow : kWhite)
        .rect(13, 22, 20, 28)
        .rect(15, 29, 18, 30)
        .rect(13, 24, 20, 24, kWhite)
        .rect(13, 26, 20, 26, kWhite)
        .text(15, 10, on ? "1" : "0");
    if (on) {
        for (double degrees : {20, 55, 90, 125, 160})
            sketch.stroke(onCircle(centre, 10, degrees), onCircle(centre, 13.5, degrees), 2);
    }
    return sketch.drawing();
}

// One entry per picture file that the kind table names (resources/icons/<file>.xpm).
struct IconEntry {
    std::string_view file;
    IconDrawing (*draw)();
};
const std::array<IconEntry, 14> kIconEntries{{
    {"and", andGate},
    {"or", [] { return orFamily(false, false); }},
    {"not", notGate},
    {"xor", [] { return orFamily(true, false); }},
    {"nand", nandGate},
    {"nor", [] { return orFamily(false, true); }},
    {"xnor", [] { return orFamily(true, true); }},
    {"high", highSource},
    {"low", lowSource},
    {"clock", clockSource},
    {"switch_off", [] { return toggleSwitch(false); }},
    {"switch_on", [] { return toggleSwitch(true); }},
    {"light_off", [] { return lightBulb(false); }},
    {"light_on", [] { return lightBulb(true); }},
}};

IconDrawing drawingOf(std::string_view file) {
    for (const IconEntry& entry : kIconEntries)
        if (entry.file == file)
            return entry.draw();
    return {};
}

// The drawings by id, from the files the kind table names; ids no kind uses hold none.
std::vector<IconDrawing> drawingsById() {
    std::vector<IconDrawing> byId;
    for (const ElementKind& kind : elementKinds()) {
        for (const auto& [id, file] : {std::pair(kind.icon, kind.iconFile),
                                       std::pair(kind.activeIcon, kind.activeIconFile)}) {
            if (byId.size() <= id)
                byId.resize(id + 1u);
            byId[id] = drawingOf(file);
        }
    }
    return byId;
}

} // namespace

const IconDrawing& iconDrawing(IconId id) {
    static const std::vector<IconDrawing> drawings = drawingsById();
    static const IconDrawing none;
    return id < drawings.size() ? drawings[id] : none;
}

QColor shownColour(const IconShape& shape, IconColours colours) {
    return colours == IconColours::BlackAndWhite && shape.colour != kBlack ? kWhite : shape.colour;
}

void drawVector(QPainter& painter, QPointF at, const IconDrawing& drawing, IconColours colours) {
    painter.save();
    painter.translate(at);
    for (const IconShape& shape : drawing)
        painter.fillPath(shape.path, shownColour(shape, colours));
    painter.restore();
}

void drawIconVector(QPainter& painter, QPointF at, IconId id, IconColours colours) {
    drawVector(painter, at, iconDrawing(id), colours);
}
