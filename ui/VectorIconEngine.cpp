/*
 * Supplies an icon's picture at the size in device pixels that is asked for, and keeps each
 * result. paint goes through pixmap, which looks in the cache, then takes the bitmap or calls
 * drawn, and lets the style alter the picture for modes other than Normal.
 */
#include "VectorIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <utility>

VectorIconEngine::VectorIconEngine(const QPixmap& bitmapPicture, IconDrawing vectorDrawing)
    : bitmap(bitmapPicture), drawing(std::move(vectorDrawing)) {}

void VectorIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // A 32 x 32 rectangle at a ratio of 2 asks for a 64 x 64 picture.
    QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    // Only this copy gets the ratio; the cached picture keeps its own.
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, picture);
}

QPixmap VectorIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    // State takes bits 0 to 7, mode 8 to 15, height 16 to 39 and width those from 40, so different
    // requests get different keys while the height stays below 2^24.
    const quint64 key = (quint64(size.width()) << 40) | (quint64(size.height()) << 16) |
                        (quint64(mode) << 8) | quint64(state);
    const auto found = made.constFind(key);
    if (found != made.cend())
        return *found;
    QPixmap picture = size == bitmap.size() || drawing.empty() ? bitmap : drawn(size);
    if (mode != QIcon::Normal) {
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    made.insert(key, picture);
    return picture;
}

// The drawing fills the largest square that the size holds, centred in it.
QPixmap VectorIconEngine::drawn(const QSize& size) const {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(size.width(), size.height());
    // A size of 48 x 32 gives a side of 32 and moves the drawing 8 pixels right.
    painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
    painter.scale(side / kIconSize, side / kIconSize);
    drawVector(painter, QPointF(0, 0), drawing);
    return picture;
}

QIconEngine* VectorIconEngine::clone() const {
    return new VectorIconEngine(bitmap, drawing);
}

QString VectorIconEngine::key() const {
    return QStringLiteral("VectorIconEngine");
}

QIcon vectorIcon(const QPixmap& bitmap, const IconDrawing& drawing) {
    return QIcon(new VectorIconEngine(bitmap, drawing));
}
