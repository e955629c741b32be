// The palette's and tool bar's pictures: their bitmaps on a 1x screen, their vector
// drawings, sharp, on a denser one.

#include "model/ElementKinds.h"
#include "resources/CommandIds.h"
#include "ui/MainFrame.h"
#include "ui/Pictures.h"
#include "ui/ToolBarGlyphs.h"
#include "ui/VectorIconEngine.h"

#include <QPainter>
#include <QToolBar>
#include <QtTest>

namespace {

// An icon as the window shows it: opaque, over white, one pixel of the picture one pixel
// of the image.
QImage overWhite(QPixmap picture) {
    picture.setDevicePixelRatio(1);
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawPixmap(0, 0, picture);
    return image;
}

// The picture at twice the size, each 2 x 2 block averaged into one pixel.
QImage halved(const QImage& image) {
    QImage half(image.size() / 2, QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb p = image.pixel(2 * x + dx, 2 * y + dy);
                    r += qRed(p), g += qGreen(p), b += qBlue(p);
                }
            half.setPixel(x, y, qRgb(r / 4, g / 4, b / 4));
        }
    return half;
}

// How many pixels of the two pictures of one size differ by more than half the range in
// some channel.
int farApart(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) > 128 || std::abs(qGreen(p) - qGreen(q)) > 128 ||
                     std::abs(qBlue(p) - qBlue(q)) > 128;
        }
    return count;
}

// The box of the picture's ink: the pixels darker than mid grey.
QRectF inkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The drawing antialiased at a scale, over white.
QImage drawnAt(const IconDrawing& drawing, int scale) {
    QImage image(QSize(kIconSize, kIconSize) * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    drawVector(painter, QPointF(0, 0), drawing);
    return image;
}

// The bitmap and the drawing of the row's picture.
std::pair<QPixmap, IconDrawing> fetchedPicture() {
    QFETCH(bool, glyph);
    QFETCH(int, id);
    if (glyph)
        return {glyphPixmap(ResourceId(id)), glyphDrawing(ResourceId(id))};
    return {iconPixmap(IconId(id)), iconDrawing(IconId(id))};
}

} // namespace

class VectorIconTest : public QObject {
    Q_OBJECT

private slots:
    // Every element icon and tool bar glyph, with how far its drawing, at twice the size
    // and averaged back, may be from its bitmap: not a pixel for the icons, whose drawings
    // are their bitmaps' geometry; the lettering's bitmaps are hinted text, whose strokes
    // snap to whole pixels, so that up to as many pixels as it has ink may differ, but its
    // ink must be centred where the bitmap's is and start on its row, within half a pixel.
    void pictures_data() {
        QTest::addColumn<bool>("glyph");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("allowed");
        QList<IconId> icons;
        for (const ElementKind& kind : elementKinds())
            for (IconId id : {kind.icon, kind.activeIcon})
                if (!icons.contains(id)) {
                    icons << id;
                    QTest::addRow("%s icon %d", kind.name.data(), int(id)) << false << int(id) << 0;
                }
        for (ResourceId id : {IDB_RUNSTOP, IDB_STEP, IDB_RESET, IDB_NEW})
            QTest::addRow("glyph %d", int(id)) << true << int(id) << -1;
    }

    void atOneToOneTheIconIsItsBitmap_data() { pictures_data(); }
    void atOneToOneTheIconIsItsBitmap() {
        const auto [bitmap, drawing] = fetchedPicture();
        const QIcon icon = vectorIcon(bitmap, drawing);
        const QPixmap shown = icon.pixmap(QSize(kIconSize, kIconSize), 1.0);
        QCOMPARE(shown.toImage(), bitmap.toImage());
    }

    void onADenserScreenTheIconIsItsDrawing_data() { pictures_data(); }
    void onADenserScreenTheIconIsItsDrawing() {
        const auto [bitmap, drawing] = fetchedPicture();
        QFETCH(int, allowed);
        QVERIFY(!drawing.empty());
        const QIcon icon = vectorIcon(bitmap, drawing);
        const QPixmap shown = icon.pixmap(QSize(kIconSize, kIconSize), 2.0);
        QCOMPARE(shown.size(), QSize(2 * kIconSize, 2 * kIconSize));
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        const QImage fine = overWhite(shown);
        QCOMPARE(fine, drawnAt(drawing, 2));
        const QImage expected = overWhite(bitmap);
        const int far = farApart(halved(fine), expected);
        QImage blank(expected.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        const int inkPixels = farApart(expected, blank);
        QVERIFY2(far <= (allowed >= 0 ? allowed : inkPixels), qPrintable(QString::number(far)));
        const QRectF drawnInk = inkBox(fine);
        const QRectF bitmapInk = inkBox(expected);
        const QPointF shift(drawnInk.center().x() / 2 - bitmapInk.center().x(),
                            drawnInk.top() / 2 - bitmapInk.top());
        QVERIFY2(std::abs(shift.x()) <= 0.5 && std::abs(shift.y()) <= 0.5,
                 qPrintable(QStringLiteral("%1 %2").arg(shift.x()).arg(shift.y())));
        // An odd ratio gets its own size too.
        QCOMPARE(icon.pixmap(QSize(kIconSize, kIconSize), 1.5).size(), QSize(48, 48));
        // Painted straight onto a dense surface, it is the same picture.
        QImage surface(QSize(2 * kIconSize, 2 * kIconSize), QImage::Format_RGB32);
        surface.setDevicePixelRatio(2);
        surface.fill(Qt::white);
        QPainter painter(&surface);
        icon.paint(&painter, QRect(0, 0, kIconSize, kIconSize));
        painter.end();
        surface.setDevicePixelRatio(1);
        QCOMPARE(surface, fine);
    }

    // Disabled, the icon is greyed as the style greys any icon, at either density.
    void disabledIsGreyed() {
        const QIcon icon =
            vectorIcon(iconPixmap(elementKinds()[0].icon), iconDrawing(elementKinds()[0].icon));
        for (double ratio : {1.0, 2.0}) {
            const QSize size(kIconSize, kIconSize);
            const QImage normal = icon.pixmap(size, ratio, QIcon::Normal).toImage();
            const QImage disabled = icon.pixmap(size, ratio, QIcon::Disabled).toImage();
            QCOMPARE(disabled.size(), normal.size());
            QVERIFY(disabled != normal);
        }
    }

    // The main window's palette shows each kind's icon and the tool bar its glyphs, drawn
    // from the vectors on a denser screen.
    void paletteAndToolBarAreSharpOnADenserScreen() {
        MainFrame frame;
        const auto shownAtTwice = [](const QAction* action) {
            return overWhite(action->icon().pixmap(QSize(kIconSize, kIconSize), 2.0));
        };
        for (const ElementKind& kind : elementKinds())
            QCOMPARE(shownAtTwice(frame.paletteItem(kind.kind)),
                     drawnAt(iconDrawing(kind.icon), 2));
        const std::pair<uint16_t, ResourceId> tools[] = {{CM_RUNSTOP, IDB_RUNSTOP},
                                                         {CM_STEP, IDB_STEP},
                                                         {CM_RESET, IDB_RESET},
                                                         {CM_CREATECHILD, IDB_NEW}};
        for (const auto& [command, glyph] : tools) {
            QVERIFY(frame.toolBar()->actions().contains(frame.action(command)));
            QCOMPARE(shownAtTwice(frame.action(command)), drawnAt(glyphDrawing(glyph), 2));
        }
    }
};

QTEST_MAIN(VectorIconTest)
#include "VectorIconTest.moc"
