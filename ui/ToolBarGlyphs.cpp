#include "ToolBarGlyphs.h"

#include <QFont>
#include <QRectF>
#include <array>
#include <initializer_list>
#include <vector>

namespace {

// The lettering is the bitmaps' own, untranslated like them, so that a button reads the
// same on every screen. One line of a glyph's lettering: its ink centred on a column, its
// top on a row, as the bitmap's is.
struct Lettering {
    const char* text;
    int pixelSize;
    bool bold;
    double centre;
    double top;
};

struct Glyph {
    ResourceId id;
    std::initializer_list<Lettering> lines;
    bool rule; // the bar between Run and Stop
};

const std::array<Glyph, 4> kGlyphs{{
    {IDB_RUNSTOP, {{"Run", 10, false, 16, 4}, {"Stop", 10, false, 16, 21}}, true},
    {IDB_STEP, {{"Step", 10, false, 16, 12}}, false},
    {IDB_RESET, {{"Reset", 10, false, 16.5, 12}}, false},
    {IDB_NEW, {{"New", 9, true, 16, 6}, {"Sheet", 9, true, 16.5, 17}}, false},
}};

QPainterPath lettering(const Lettering& line) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(line.pixelSize);
    font.setBold(line.bold);
    QPainterPath path;
    path.addText(QPointF(0, 0), font, QString::fromLatin1(line.text));
    const QRectF ink = path.boundingRect();
    return path.translated(line.centre - ink.center().x(), line.top - ink.top());
}

IconDrawing drawingOf(const Glyph& glyph) {
    IconDrawing drawing;
    QPainterPath page;
    page.addRect(QRectF(0, 0, kIconSize, kIconSize));
    drawing.push_back({page, Qt::white});
    QPainterPath ink;
    ink.setFillRule(Qt::WindingFill);
    for (const Lettering& line : glyph.lines)
        ink.addPath(lettering(line));
    if (glyph.rule)
        ink.addRect(QRectF(3, 15, 26, 1));
    drawing.push_back({ink, Qt::black});
    return drawing;
}

} // namespace

const IconDrawing& glyphDrawing(ResourceId id) {
    static const std::vector<IconDrawing> drawings = [] {
        std::vector<IconDrawing> made;
        for (const Glyph& glyph : kGlyphs)
            made.push_back(drawingOf(glyph));
        return made;
    }();
    for (std::size_t i = 0; i < kGlyphs.size(); ++i)
        if (kGlyphs[i].id == id)
            return drawings[i];
    static const IconDrawing none;
    return none;
}
