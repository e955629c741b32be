/*
 * Writes a circuit to a device as one SVG document, in a single forward pass through a
 * QXmlStreamWriter. writeSvgPicture emits the root, the title and the icon definitions, then an
 * optional white background, then one group in which SvgSurface turns the calls of the drawing
 * code into elements. The helpers share the writer by reference, so the order of the calls is the
 * order of the document. Write errors are not checked on the way: the writer remembers them and
 * the return value reports them at the end.
 */
#include "SvgPicture.h"

#include "IconDrawings.h"
#include "LabelStyle.h"
#include "draw/Display.h"
#include "draw/WirePens.h"
#include "model/Circuit.h"
#include "platform/TDC.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPainterPath>
#include <QXmlStreamWriter>
#include <array>
#include <charconv>
#include <cmath>
#include <set>

namespace {

QString svgNumber(double value) {
    // Adding 0.0 turns a rounded -0 into 0.
    const double rounded = std::round(value * 1000) / 1000 + 0.0;
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the error code is not read. No terminator is written: the length comes from the end pointer.
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), rounded).ptr;
    return QString::fromLatin1(text.data(), end - text.data());
}

// HexRgb gives #rrggbb and leaves alpha out, so a caller to whom transparency matters has to look
// at alpha itself, as DrawLabel does.
QString colourName(QColor colour) {
    return colour.name(QColor::HexRgb);
}

// Both the definitions and the references to them get their id here, so the two cannot drift
// apart. Id 7 gives icon7; the letters come first because an XML id may not start with a digit.
QString iconName(IconId id) {
    return QStringLiteral("icon%1").arg(static_cast<int>(id));
}

// XML 1.0 has no place for a few characters that a label (U+FFFE, U+FFFF) or a file name
// (controls) can hold: they are written as the replacement character, so that the file
// stays well-formed.
QString asXmlText(QString shown) {
    // The parameter is a copy, so the caller's string is untouched. The loop sees UTF-16 units;
    // none of the values tested is half of a surrogate pair, so characters beyond U+FFFF pass
    // through whole.
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

// The length is passed on because a string_view need not end in a null character.
QString asXmlText(std::string_view text) {
    return asXmlText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Draws the circuit's items as SVG elements, in the order drawing gives them.
class SvgSurface final : public TDC {
public:
    // Keeps references to the writer and the label style, so both must outlive the surface. The
    // ascent is measured once, since one font serves the whole picture.
    SvgSurface(QXmlStreamWriter& out, const LabelStyle& labels, bool blackAndWhite)
        : xml(out), labelStyle(labels), blackAndWhite(blackAndWhite),
          ascent(QFontMetricsF(labels.font()).ascent()) {}

    bool IsValid() const override { return !xml.hasError(); }

    void DrawIcon(int x, int y, const TIcon& icon) override {
        // The reference resolves only if the same id stands in the definitions, which iconsShown
        // collects from the elements' own icons. The xlink prefix is the one declared on the root.
        xml.writeEmptyElement(QStringLiteral("use"));
        xml.writeAttribute(QStringLiteral("xlink:href"), QLatin1Char('#') + iconName(icon.id()));
        xml.writeAttribute(QStringLiteral("x"), QString::number(x));
        xml.writeAttribute(QStringLiteral("y"), QString::number(y));
    }

    // Writes nothing: the point only becomes the start of the next LineTo.
    void MoveTo(TPoint p) override { current = p; }

    // Each segment is an element of its own, so the pen may change between two of them. Its end is
    // the next start: MoveTo 0,0, LineTo 10,0 and LineTo 10,5 give two lines, the second from 10,0
    // to 10,5.
    void LineTo(TPoint p) override {
        // The pen is converted only as it is used, so the stack keeps the pens as they were
        // selected. back() needs a stack that is not empty, which RestorePen sees to.
        const TPen pen = blackAndWhite ? blackAndWhitePen(pens.back()) : pens.back();
        xml.writeEmptyElement(QStringLiteral("line"));
        xml.writeAttribute(QStringLiteral("x1"), QString::number(current.x));
        xml.writeAttribute(QStringLiteral("y1"), QString::number(current.y));
        xml.writeAttribute(QStringLiteral("x2"), QString::number(p.x));
        xml.writeAttribute(QStringLiteral("y2"), QString::number(p.y));
        xml.writeAttribute(QStringLiteral("stroke"),
                           colourName(QColor(pen.color.red, pen.color.green, pen.color.blue)));
        xml.writeAttribute(QStringLiteral("stroke-width"), QString::number(pen.width));
        current = p;
    }

    // Pens nest: each selection is stacked as a copy and undone by one RestorePen.
    void SelectObject(const TPen& pen) override { pens.push_back(pen); }

    void RestorePen() override {
        // The bottom pen stays, so a RestorePen without a matching SelectObject falls back to the
        // default pen.
        if (pens.size() > 1)
            pens.pop_back();
    }

    // A picture is drawn once, over nothing: there is nothing to combine lines with.
    void SetROP2(RasterOp) override {}

    void DrawLabel(const TRect& box, std::string_view text) override {
        // A fully transparent background gets no rectangle. Otherwise the rectangle is written
        // before the text, because SVG paints later elements over earlier ones.
        if (labelStyle.background().alpha() != 0) {
            xml.writeEmptyElement(QStringLiteral("rect"));
            xml.writeAttribute(QStringLiteral("x"), QString::number(box.left));
            xml.writeAttribute(QStringLiteral("y"), QString::number(box.top));
            xml.writeAttribute(QStringLiteral("width"), QString::number(box.Width()));
            xml.writeAttribute(QStringLiteral("height"), QString::number(box.Height()));
            xml.writeAttribute(QStringLiteral("fill"), colourName(labelStyle.background()));
        }
        // Centred as the window centres it: the middle of the box, the font's line filling
        // its height.
        xml.writeStartElement(QStringLiteral("text"));
        // The group's text-anchor makes x the middle of the text. A box at 10 that is 25 wide
        // gives 22.5; dividing by 2.0 keeps the half.
        xml.writeAttribute(QStringLiteral("x"), svgNumber(box.left + box.Width() / 2.0));
        // SVG places text by its baseline, not its top, hence the ascent: a top of 40 and an
        // ascent of 11.5 give 51.5.
        xml.writeAttribute(QStringLiteral("y"), svgNumber(box.top + ascent));
        // The writer escapes characters such as < and & itself; asXmlText handles only those that
        // no escape can express.
        xml.writeCharacters(asXmlText(text));
        xml.writeEndElement();
    }

    TSize TextExtent(std::string_view text) const override { return labelStyle.TextExtent(text); }

private:
    QXmlStreamWriter& xml;
    const LabelStyle& labelStyle;
    bool blackAndWhite;
    double ascent;
    TPoint current;
    // A line drawn before any pen is chosen is black, one pixel wide, as on any surface.
    std::vector<TPen> pens{TPen{}};
};

// The set defines an icon once however many elements show it, and its sorted order makes the
// definitions independent of the order of the elements.
std::set<IconId> iconsShown(const Circuit& circuit) {
    std::set<IconId> ids;
    for (std::size_t i = 0; i < circuit.size(); ++i)
        ids.insert(circuit.at(i)->getIcon().id());
    return ids;
}

void writeIconDefinitions(QXmlStreamWriter& xml, const Circuit& circuit, IconColours colours) {
    xml.writeStartElement(QStringLiteral("defs"));
    for (IconId id : iconsShown(circuit)) {
        xml.writeStartElement(QStringLiteral("g"));
        xml.writeAttribute(QStringLiteral("id"), iconName(id));
        for (const IconShape& shape : iconDrawing(id)) {
            xml.writeEmptyElement(QStringLiteral("path"));
            xml.writeAttribute(QStringLiteral("d"), svgPathData(shape.path));
            xml.writeAttribute(QStringLiteral("fill"), colourName(shownColour(shape, colours)));
            // SVG fills by the nonzero rule unless told otherwise, so only the other rule is
            // written.
            if (shape.path.fillRule() == Qt::OddEvenFill)
                xml.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("evenodd"));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// What every label and wire shares is said once, on the group that holds them all.
void startCircuitGroup(QXmlStreamWriter& xml, const TRect& frame, const QFont& font) {
    // The group is left open on purpose: the caller draws into it and then ends it.
    xml.writeStartElement(QStringLiteral("g"));
    // Moves the frame's corner to the origin. With a frame at 40,16 the shift is -40,-16, and an
    // element at 50,20 lands at 10,4.
    xml.writeAttribute(QStringLiteral("transform"),
                       QStringLiteral("translate(%1,%2)").arg(-frame.left).arg(-frame.top));
    xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
    // QFontInfo names the family actually in use after font matching, the one the labels were
    // measured with, not the one asked for.
    xml.writeAttribute(QStringLiteral("font-family"), QFontInfo(font).family());
    // pixelSize() is -1 for a font sized in points, so the labels' font must be sized in pixels.
    xml.writeAttribute(QStringLiteral("font-size"), QString::number(font.pixelSize()));
    if (font.bold())
        xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    if (font.italic())
        xml.writeAttribute(QStringLiteral("font-style"), QStringLiteral("italic"));
    xml.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("middle"));
    // Keeps leading and repeated spaces in labels, which SVG would otherwise collapse.
    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
}

} // namespace

// Leaves out a command letter that repeats the one before: a move to 0,0 and lines to 5,0 and 5,5
// give "M0 0L5 0 5 5". M is always written, since further pairs after an M would be read as lines.
// An empty path gives an empty string.
QString svgPathData(const QPainterPath& path) {
    QString data;
    QChar last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        // Qt stores a cubic curve as three elements, one curve and two data elements. All three
        // count as C here, so a curve right after another needs no new letter.
        const QChar command = element.isMoveTo()   ? QLatin1Char('M')
                              : element.isLineTo() ? QLatin1Char('L')
                                                   : QLatin1Char('C');
        // A curve's two control points come as data after its first one.
        if (element.type == QPainterPath::CurveToDataElement)
            data += QLatin1Char(' ');
        else if (command != last || command == QLatin1Char('M'))
            data += command;
        else
            data += QLatin1Char(' ');
        last = command;
        data += svgNumber(element.x) + QLatin1Char(' ') + svgNumber(element.y);
    }
    return data;
}

bool writeSvgPicture(const Circuit& circuit, const TRect& frame, const QString& title,
                     const LabelStyle& labels, const picture_export::Options& options,
                     QIODevice& device) {
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(0);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    const QString width = QString::number(frame.Width());
    const QString height = QString::number(frame.Height());
    xml.writeAttribute(QStringLiteral("width"), width);
    xml.writeAttribute(QStringLiteral("height"), height);
    // With the view box equal to the size, one unit is one pixel, and a viewer that resizes the
    // picture scales it instead of cropping it.
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(width, height));
    // Only wires are stroked, each with its own pen; said once here for renderers whose
    // default is not the standard's.
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
    xml.writeTextElement(QStringLiteral("title"), asXmlText(title));
    writeIconDefinitions(xml, circuit,
                         options.blackAndWhite ? IconColours::BlackAndWhite : IconColours::AsDrawn);
    // Written outside the circuit group, so the frame's shift does not apply and the rectangle
    // starts at 0,0, and before it, so that everything is painted on top.
    if (!options.transparent) {
        xml.writeEmptyElement(QStringLiteral("rect"));
        xml.writeAttribute(QStringLiteral("width"), width);
        xml.writeAttribute(QStringLiteral("height"), height);
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ffffff"));
    }
    startCircuitGroup(xml, frame, labels.font());
    SvgSurface surface(xml, labels, options.blackAndWhite);
    displayAll(circuit, surface);
    // Ends the group that startCircuitGroup opened; the next call ends the root.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError();
}
