// The SVG picture of a circuit: icons stored once and referenced, wires as lines in their
// pens, labels as text, valid SVG, and the same picture as the window draws.

#include "ui/SvgPicture.h"
#include "draw/Display.h"
#include "draw/Pins.h"
#include "model/ElementKinds.h"
#include "model/Label.h"
#include "model/Sources.h"
#include "tests/support/RandomCircuit.h"
#include "ui/IconDrawings.h"
#include "ui/LabelStyle.h"
#include "ui/PictureExport.h"

#include <QBuffer>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// What a test needs to know of the SVG text: its elements by name with their attributes,
// and the text of each <text>, in document order.
struct SvgElement {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    bool inDefinitions = false;
    QString attribute(const char* key) const { return attributes.value(key).toString(); }
};

QList<SvgElement> parsed(const QByteArray& svg) {
    QList<SvgElement> elements;
    QXmlStreamReader reader(svg);
    int definitions = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            definitions += reader.name() == u"defs";
            elements.append({reader.name().toString(), reader.attributes(), {}, definitions > 0});
        } else if (reader.isEndElement() && reader.name() == u"defs") {
            --definitions;
        } else if (reader.isCharacters() && !reader.isWhitespace() && !elements.isEmpty()) {
            elements.last().text += reader.text();
        }
    }
    if (reader.hasError())
        qWarning() << reader.errorString() << reader.lineNumber();
    return reader.hasError() ? QList<SvgElement>() : elements;
}

QList<SvgElement> named(const QList<SvgElement>& elements, const QString& name) {
    QList<SvgElement> found;
    for (const SvgElement& e : elements)
        if (e.name == name)
            found.append(e);
    return found;
}

QFont labelFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

QByteArray svgOf(const Circuit& circuit, const picture_export::Options& options = {},
                 const QString& title = QStringLiteral("test.cir")) {
    const LabelStyle labels(labelFont(),
                            options.transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const TRect bounds = circuitBounds(circuit, labels);
    const TRect frame{bounds.left - options.margin, bounds.top - options.margin,
                      bounds.right + options.margin, bounds.bottom + options.margin};
    if (!writeSvgPicture(circuit, frame, title, labels, options, buffer))
        return {};
    return buffer.data();
}

// The window's drawing of the whole circuit at a scale, and the SVG's, both on white.
QImage drawnAsTheWindowDraws(const Circuit& circuit, double scale,
                             const picture_export::Options& options) {
    const LabelStyle labels(labelFont(), Qt::white);
    const TRect bounds = circuitBounds(circuit, labels);
    QImage image(QSize(bounds.Width(), bounds.Height()) * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    picture_export::drawWhole(circuit, painter, scale, options, true, labels);
    return image;
}

QImage rendered(const QByteArray& svg, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The share of pixels in which some channel differs by more than `tolerance`.
double differingShare(const QImage& a, const QImage& b, int tolerance) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            differing += std::abs(qRed(p) - qRed(q)) > tolerance ||
                         std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                         std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return static_cast<double>(differing) / (a.width() * a.height());
}

// A few elements of every kind, wired so that both levels reach wires, and a few labels.
void fillEveryKind(Circuit& circuit) {
    fillRandomCircuit(circuit, 3 * kKindCount, 7, 300);
    circuit.step();
    circuit.setLabel(circuit.at(0), "first");
    circuit.setLabel(circuit.at(5), "a < b & c");
}

} // namespace

class SvgPictureTest : public QObject {
    Q_OBJECT

private slots:
    // Each icon shown is defined once, as paths and nothing else, and every element refers
    // to its own icon at its position; no bitmap anywhere.
    void iconsAreDefinedOnceAndReferencedPerElement() {
        Circuit circuit;
        fillEveryKind(circuit);
        const QByteArray svg = svgOf(circuit);
        QVERIFY(!svg.contains("<image"));
        const QList<SvgElement> elements = parsed(svg);
        QVERIFY(!elements.isEmpty());

        QMap<QString, int> definitions;
        for (const SvgElement& group : named(elements, "g"))
            if (group.inDefinitions)
                definitions[group.attribute("id")]++;
        QSet<QString> shown;
        for (std::size_t i = 0; i < circuit.size(); ++i)
            shown.insert(QStringLiteral("icon%1").arg(int(circuit.at(i)->getIcon().id())));
        QCOMPARE(QSet<QString>(definitions.keyBegin(), definitions.keyEnd()), shown);
        for (int count : definitions)
            QCOMPARE(count, 1);
        for (const SvgElement& e : elements)
            if (e.inDefinitions)
                QVERIFY2(e.name == "defs" || e.name == "g" || e.name == "path", qPrintable(e.name));

        const QList<SvgElement> uses = named(elements, "use");
        QCOMPARE(uses.size(), qsizetype(circuit.size()));
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            const Primitive& element = *circuit.at(i);
            QCOMPARE(uses[i].attributes.value("http://www.w3.org/1999/xlink", "href").toString(),
                     QStringLiteral("#icon%1").arg(int(element.getIcon().id())));
            QCOMPARE(uses[i].attribute("x").toInt(), element.getPosition().x);
            QCOMPARE(uses[i].attribute("y").toInt(), element.getPosition().y);
        }
    }

    // One line per wire, from the input pin to the source's output pin, in the order
    // drawn; green when its source is high, red when low, or in black and white black,
    // a high level four pixels wide and a low one one pixel.
    void wiresAreLinesInTheirPens_data() {
        QTest::addColumn<bool>("blackAndWhite");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("low");
        QTest::addColumn<int>("highWidth");
        QTest::addColumn<int>("lowWidth");
        QTest::newRow("colour") << false << "#00ff00"
                                << "#ff0000" << 2 << 2;
        QTest::newRow("black and white") << true << "#000000"
                                         << "#000000" << 4 << 1;
    }
    void wiresAreLinesInTheirPens() {
        QFETCH(bool, blackAndWhite);
        QFETCH(QString, high);
        QFETCH(QString, low);
        QFETCH(int, highWidth);
        QFETCH(int, lowWidth);
        Circuit circuit;
        fillEveryKind(circuit);
        const QList<SvgElement> lines =
            named(parsed(svgOf(circuit, {.blackAndWhite = blackAndWhite})), "line");
        QList<std::pair<const Primitive*, const Primitive*>> wires;
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            const Primitive* element = circuit.at(i);
            const bool twoInputs = kindOf(element->getID()).inputs == 2;
            for (const Primitive* source :
                 {element->getLink1(), twoInputs ? element->getLink2() : nullptr})
                if (source)
                    wires.append(std::pair(element, source));
        }
        QCOMPARE(lines.size(), wires.size());
        QVERIFY(lines.size() > 10);
        QSet<int> levels;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Primitive* source = wires[i].second;
            const bool isHigh = source->getOutput() != 0;
            levels.insert(isHigh);
            QCOMPARE(lines[i].attribute("stroke"), isHigh ? high : low);
            QCOMPARE(lines[i].attribute("stroke-width").toInt(), isHigh ? highWidth : lowWidth);
            QCOMPARE(lines[i].attribute("x2").toInt(), source->getPosition().x + kOutputPin.cx);
        }
        QCOMPARE(levels.size(), 2);
    }

    // Labels are the user's text: whatever characters it holds, the file stays valid XML
    // and reads back as the label.
    void labelsAreTextReadBackAsWritten_data() {
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("markup") << QByteArray("<b>&amp;") << QStringLiteral("<b>&amp;");
        QTest::newRow("quotes") << QByteArray("say \"hi\" 'x'") << QStringLiteral("say \"hi\" 'x'");
        QTest::newRow("cdata end") << QByteArray("]]>") << QStringLiteral("]]>");
        QTest::newRow("UTF-8") << QByteArray("Ω ü 日本 🙂")
                               << QString::fromUtf8("Ω ü 日本 🙂");
        QTest::newRow("inner spaces") << QByteArray("a    b") << QStringLiteral("a    b");
        QTest::newRow("not in XML")
            << QByteArray("x\xEF\xBF\xBEy") << QString::fromUtf8("x\xEF\xBF\xBDy");
    }
    void labelsAreTextReadBackAsWritten() {
        QFETCH(QByteArray, label);
        QFETCH(QString, readBack);
        if (!label_rules::isValid(label.toStdString()))
            QSKIP("not a label the circuit takes");
        Circuit circuit;
        Primitive* light = circuit.addgate(makeElement(pLIGHT));
        QVERIFY(circuit.setLabel(light, label.toStdString()));
        const QList<SvgElement> texts = named(parsed(svgOf(circuit)), "text");
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts[0].text, readBack);
    }

    // The title is the circuit's name, which a file name can fill with anything but NUL.
    void titleIsTheCircuitsName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("plain") << QStringLiteral("02-full-adder.cir")
                               << QStringLiteral("02-full-adder.cir");
        QTest::newRow("markup") << QStringLiteral("a<b>&c.cir") << QStringLiteral("a<b>&c.cir");
        QTest::newRow("control") << QStringLiteral("x\x01\ty.cir")
                                 << QStringLiteral("x\uFFFD\ty.cir");
        QTest::newRow("untitled") << QStringLiteral("Untitled") << QStringLiteral("Untitled");
    }
    void titleIsTheCircuitsName() {
        QFETCH(QString, name);
        QFETCH(QString, readBack);
        Circuit circuit;
        circuit.addgate(makeElement(pLIGHT));
        const QList<SvgElement> titles = named(parsed(svgOf(circuit, {}, name)), "title");
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles[0].text, readBack);
    }

    // xmllint checks the file against the SVG 1.1 DTD.
    void pictureIsValidSvg() {
        const QString xmllint = QStandardPaths::findExecutable("xmllint");
        QVERIFY2(!xmllint.isEmpty(), "xmllint (libxml2-utils) is needed");
        const QString dtd("/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd");
        QVERIFY2(QFileInfo::exists(dtd), "the SVG 1.1 DTD (w3c-sgml-lib) is needed");
        for (const picture_export::Options& options :
             {picture_export::Options{},
              picture_export::Options{.margin = 20, .transparent = true, .blackAndWhite = true}}) {
            Circuit circuit;
            fillEveryKind(circuit);
            circuit.setLabel(circuit.at(1), "R&D \"lab\" <1>");
            QTemporaryDir folder;
            QFile file(folder.filePath("circuit.svg"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(svgOf(circuit, options));
            file.close();
            QProcess lint;
            lint.start(xmllint, {"--noout", "--nonet", "--dtdvalid", dtd, file.fileName()});
            QVERIFY(lint.waitForFinished());
            QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
        }
    }

    // Rendered, it is the window's vector drawing, labels and all, within the shades along
    // edges and the text's own rendering (the SVG renderer always antialiases).
    void renderedIsTheWindowsVectorPicture_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("blackAndWhite");
        QTest::newRow("100%") << 1.0 << false;
        QTest::newRow("200%") << 2.0 << false;
        QTest::newRow("400%") << 4.0 << false;
        QTest::newRow("200% black and white") << 2.0 << true;
    }
    void renderedIsTheWindowsVectorPicture() {
        QFETCH(double, scale);
        QFETCH(bool, blackAndWhite);
        Circuit circuit;
        fillEveryKind(circuit);
        const picture_export::Options options{.blackAndWhite = blackAndWhite};
        const QImage window = drawnAsTheWindowDraws(circuit, scale, options);
        const QImage svg = rendered(svgOf(circuit, options), window.size());
        const double share = differingShare(window, svg, 64);
        QVERIFY2(share < 0.002, qPrintable(QString::number(share)));
    }

    // A margin widens the picture on every side, and a clear picture leaves the background
    // and the labels' boxes unfilled.
    void marginAndClearBackground() {
        Circuit circuit;
        Primitive* light = circuit.addgate(makeElement(pLIGHT));
        light->move(TPoint(50, 40));
        circuit.setLabel(light, "lamp");
        const QList<SvgElement> opaque = parsed(svgOf(circuit, {.margin = 10}));
        const QList<SvgElement> clear = parsed(svgOf(circuit, {.margin = 10, .transparent = true}));
        QCOMPARE(named(opaque, "rect").size(), 2);
        QCOMPARE(named(clear, "rect").size(), 0);
        const LabelStyle labels(labelFont(), Qt::white);
        const TRect bounds = circuitBounds(circuit, labels);
        QCOMPARE(named(clear, "svg")[0].attribute("viewBox"),
                 QStringLiteral("0 0 %1 %2").arg(bounds.Width() + 20).arg(bounds.Height() + 20));
        const QImage picture = rendered(svgOf(circuit, {.margin = 10, .transparent = true}),
                                        QSize(bounds.Width() + 20, bounds.Height() + 20));
        QCOMPARE(picture.pixelColor(5, 5), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(QPoint(10, 10) + QPoint(14, 12)), QColor(Qt::white));
    }

    // The path data of a drawing that has curves keeps them as curves.
    void pathDataKeepsEveryKindOfSegment() {
        QPainterPath path(QPointF(1, 2));
        path.lineTo(3.25, -4);
        path.lineTo(5, 6);
        path.cubicTo(QPointF(7, 8), QPointF(9.0004, 10), QPointF(-0.0001, 12));
        path.moveTo(20, 20);
        path.lineTo(21, 20);
        QCOMPARE(svgPathData(path), QStringLiteral("M1 2L3.25 -4 5 6C7 8 9 10 0 12M20 20L21 20"));
    }
};

QTEST_MAIN(SvgPictureTest)
#include "SvgPictureTest.moc"
