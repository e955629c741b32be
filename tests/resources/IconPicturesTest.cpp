/*
 * Loads each picture from the resource directory and inspects it pixel by pixel. Every test is a
 * pair of slots: the one ending in _data fills a table of file names and expectations, and its
 * partner runs once for each row and fetches the columns by name. The helpers at the top turn
 * rectangles into pixel lists and classify single pixels, so the tests themselves are mostly loops
 * over points. Nothing is shared between rows, since each run loads its own image.
 */
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QTest>

// Checks the element icons and tool bar glyphs as the drawing code relies on them:
// their size, their background, and leads that meet the wire end points.
namespace {

// A file that cannot be loaded gives a null image, which passes through the conversion still null,
// so the tests check isNull() first. ARGB32 keeps colour and alpha separate, which lets pixels be
// compared directly with qRgb() values.
QImage loadPicture(const QString& relativePath) {
    return QImage(QStringLiteral(TORVANE_RESOURCE_DIR "/") + relativePath)
        .convertToFormat(QImage::Format_ARGB32);
}

QString iconPath(const char* name) {
    return QStringLiteral("icons/%1.xpm").arg(QLatin1String(name));
}

// The alpha test is needed because a fully transparent pixel stored as 0x00000000 has grey value 0
// and would otherwise count as dark.
bool isDark(QRgb pixel) {
    return qAlpha(pixel) >= 128 && qGray(pixel) < 80;
}

bool isOpaque(QRgb pixel) {
    return qAlpha(pixel) == 255;
}

// The mask drops alpha, so a transparent black pixel passes too; callers must settle opacity
// themselves.
bool isBlackOrWhite(QRgb pixel) {
    const QRgb colour = pixel & RGB_MASK;
    return colour == 0x000000 || colour == 0xFFFFFF;
}

QList<QPoint> corners() {
    return {{0, 0}, {31, 0}, {0, 31}, {31, 31}};
}

QList<QPoint> pixelsOf(const QRect& area) {
    QList<QPoint> pixels;
    // QRect's bottom() and right() are the last row and column inside it, hence <=. QRect(0, 9, 3,
    // 2) yields rows 9 and 10 of columns 0 to 2, six pixels.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            pixels.append({x, y});
    return pixels;
}

QList<QPoint> allPixels() {
    return pixelsOf(QRect(0, 0, 32, 32));
}

// The whole 32-bit value is compared, so a colour made by qRgb(), with alpha 255, matches opaque
// pixels only.
int countPixels(const QImage& image, QRgb colour) {
    int count = 0;
    for (const QPoint& p : allPixels())
        count += image.pixel(p) == colour ? 1 : 0;
    return count;
}

// The element pictures in icon id order (1 to 14).
const char* const iconNames[] = {"and",   "or",         "not",       "high",      "low",
                                 "clock", "switch_off", "switch_on", "light_off", "light_on",
                                 "xor",   "nand",       "nor",       "xnor"};

} // namespace

class IconPicturesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name alone, so a test and its _data slot must be renamed
    // together.
    void iconHasSizeBackgroundAndColours_data();
    void iconHasSizeBackgroundAndColours();
    void leadsLieOnTheirRowsAndReachTheEdge_data();
    void leadsLieOnTheirRowsAndReachTheEdge();
    void glyphIsBlackLetteringOnWhite_data();
    void glyphIsBlackLetteringOnWhite();
};

void IconPicturesTest::iconHasSizeBackgroundAndColours_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<bool>("yellow");
    for (int id = 1; id <= 14; ++id) {
        // Ids start at 1 and the array at 0: id 7 is iconNames[6], "switch_off", and id 10 is
        // "light_on".
        const char* name = iconNames[id - 1];
        QTest::newRow(name) << iconPath(name) << (id >= 7 && id <= 10) << (id == 10);
    }
}

// Icons 1-6 and 11-14 are drawn over whatever lies below them, 7-10 must fully cover
// their other state; only the lit bulb has colour, every other icon is black and white.
void IconPicturesTest::iconHasSizeBackgroundAndColours() {
    QFETCH(QString, file);
    QFETCH(bool, opaque);
    QFETCH(bool, yellow);
    const QImage image = loadPicture(file);
    QVERIFY2(!image.isNull(), qPrintable(file));
    // A failed check leaves the method, so the pixel loops below run only on a picture that has
    // all 32 rows and columns.
    QCOMPARE(image.size(), QSize(32, 32));

    if (opaque) {
        for (const QPoint& p : allPixels())
            QVERIFY2(isOpaque(image.pixel(p)),
                     qPrintable(QStringLiteral("(%1, %2) not opaque").arg(p.x()).arg(p.y())));
    } else {
        for (const QPoint& p : corners())
            QCOMPARE(qAlpha(image.pixel(p)), 0);
    }

    // Only opaque pixels enter the set; any other must have alpha 0, so a half-transparent pixel
    // from smoothed edges fails.
    QSet<QRgb> colours;
    for (const QPoint& p : allPixels()) {
        const QRgb pixel = image.pixel(p);
        if (isOpaque(pixel))
            colours.insert(pixel);
        else
            QCOMPARE(qAlpha(pixel), 0);
    }
    QVERIFY(colours.contains(qRgb(0, 0, 0)));
    const int yellowPixels = countPixels(image, qRgb(255, 255, 0));
    if (yellow) {
        // The limit counts every opaque colour, black and yellow included.
        QVERIFY(colours.size() <= 16);
        QVERIFY2(yellowPixels >= 100, "the lit bulb is not filled yellow");
    } else {
        QCOMPARE(yellowPixels, 0);
        for (QRgb colour : colours)
            QVERIFY2(isBlackOrWhite(colour), qPrintable(QString::number(colour, 16)));
    }
}

void IconPicturesTest::leadsLieOnTheirRowsAndReachTheEdge_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<QRect>>("leads");
    QTest::addColumn<QList<QPoint>>("besideLeads");

    // Arguments are column, row, width and height: this lead covers rows 9 and 10, and the output
    // lead covers columns 29 to 31 of rows 15 and 16.
    const QRect inputTop(0, 9, 3, 2);
    const QRect inputBottom(0, 21, 3, 2);
    const QRect singleInput(0, 15, 3, 2);
    const QRect output(29, 15, 3, 2);
    // These are the pixels directly above and below a lead in its outermost column: rows 14 and 17
    // for a lead on rows 15 and 16. They catch a lead that is too thick or a row off.
    const QList<QPoint> besideOutput = {{31, 14}, {31, 17}};
    const QList<QPoint> besideSingleInput = {{0, 14}, {0, 17}};
    const QList<QPoint> besideBottomInput = {{0, 20}, {0, 23}};

    QTest::newRow("and") << iconPath("and") << QList<QRect>{inputTop, inputBottom, output}
                         << (QList<QPoint>{{0, 8}, {0, 11}} + besideBottomInput + besideOutput);
    // The upper input lies one row higher than in "and", on rows 8 and 9, so its neighbours are
    // rows 7 and 10.
    QTest::newRow("or") << iconPath("or")
                        << QList<QRect>{inputTop.translated(0, -1), inputBottom, output}
                        << (QList<QPoint>{{0, 7}, {0, 10}} + besideBottomInput + besideOutput);
    for (const char* orShaped : {"xor", "nor", "xnor"})
        QTest::newRow(orShaped) << iconPath(orShaped)
                                << QList<QRect>{inputTop.translated(0, -1), inputBottom, output}
                                << (QList<QPoint>{{0, 7}, {0, 10}} + besideBottomInput +
                                    besideOutput);
    QTest::newRow("nand") << iconPath("nand") << QList<QRect>{inputTop, inputBottom, output}
                          << (QList<QPoint>{{0, 8}, {0, 11}} + besideBottomInput + besideOutput);
    QTest::newRow("not") << iconPath("not") << QList<QRect>{singleInput, output}
                         << (besideSingleInput + besideOutput);
    QTest::newRow("high") << iconPath("high") << QList<QRect>{output} << besideOutput;
    // Moved one column left, the lead covers columns 28 to 30, so its neighbours are taken from
    // column 30 instead of 31.
    QTest::newRow("low") << iconPath("low") << QList<QRect>{output.translated(-1, 0)}
                         << QList<QPoint>{{30, 14}, {30, 17}};
    // The switch's lead runs unbroken from the frame's right edge (column 24) to the pin.
    const QRect switchLead(24, 15, 8, 2);
    // The lead ends in column 24 + 8 - 1 = 31, as the ordinary output lead does, so the same
    // neighbours apply.
    QTest::newRow("switch_off") << iconPath("switch_off") << QList<QRect>{switchLead}
                                << besideOutput;
    QTest::newRow("switch_on") << iconPath("switch_on") << QList<QRect>{switchLead} << besideOutput;
    QTest::newRow("light_off") << iconPath("light_off") << QList<QRect>{singleInput}
                               << besideSingleInput;
    QTest::newRow("light_on") << iconPath("light_on") << QList<QRect>{singleInput}
                              << besideSingleInput;
}

// A wire ends on a pin at (0, 9), (0, 21), (0, 16) or (32, 16) with a 2-pixel pen, so each
// lead must be dark on exactly its two rows where it meets the icon's edge.
void IconPicturesTest::leadsLieOnTheirRowsAndReachTheEdge() {
    QFETCH(QString, file);
    QFETCH(QList<QRect>, leads);
    QFETCH(QList<QPoint>, besideLeads);
    const QImage image = loadPicture(file);
    QVERIFY2(!image.isNull(), qPrintable(file));

    for (const QRect& lead : leads)
        for (const QPoint& p : pixelsOf(lead))
            QVERIFY2(isDark(image.pixel(p)),
                     qPrintable(
                         QStringLiteral("lead pixel (%1, %2) is not dark").arg(p.x()).arg(p.y())));
    // A transparent neighbour passes as well as a light one, so the check suits icons with either
    // kind of background.
    for (const QPoint& p : besideLeads)
        QVERIFY2(
            !isDark(image.pixel(p)),
            qPrintable(QStringLiteral("(%1, %2) beside a lead is dark").arg(p.x()).arg(p.y())));
}

void IconPicturesTest::glyphIsBlackLetteringOnWhite_data() {
    QTest::addColumn<QString>("file");
    for (const char* name : {"runstop", "step", "reset", "new"})
        QTest::newRow(name) << QStringLiteral("toolbar/%1.xpm").arg(QLatin1String(name));
}

void IconPicturesTest::glyphIsBlackLetteringOnWhite() {
    QFETCH(QString, file);
    const QImage image = loadPicture(file);
    QVERIFY2(!image.isNull(), qPrintable(file));
    QCOMPARE(image.size(), QSize(32, 32));
    // The comparison includes alpha, so the corners must be opaque white, where most icons have
    // transparent ones.
    for (const QPoint& p : corners())
        QCOMPARE(image.pixel(p), qRgb(255, 255, 255));
    for (const QPoint& p : allPixels())
        QVERIFY(isOpaque(image.pixel(p)) && isBlackOrWhite(image.pixel(p)));
    // Enough ink for a word of lettering, and still mostly white ground.
    const int black = countPixels(image, qRgb(0, 0, 0));
    // The loop above admits only black and white, so at most 400 black pixels out of 1024 leaves
    // at least 624 white.
    QVERIFY2(black >= 40 && black <= 400, qPrintable(QString::number(black)));
}

// QImage works without a window system, so a core application is enough. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(IconPicturesTest)
#include "IconPicturesTest.moc"
