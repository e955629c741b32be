#pragma once

// Expected pictures for the tests of what the windows draw.

#include "ui/IconDrawings.h"
#include "ui/Pictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>

inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 255, 0);

inline QImage whiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The icon as it looks drawn over white, to compare with a drawn surface.
inline QImage iconOverWhite(IconId id) {
    QImage expected = whiteImage(kIconSize, kIconSize);
    QPainter(&expected).drawPixmap(0, 0, iconPixmap(id));
    return expected;
}

// Compares the part of the icon given in icon coordinates, by default all of it.
inline bool iconAt(const QImage& image, QPoint topLeft, IconId id,
                   QRect part = QRect(0, 0, kIconSize, kIconSize)) {
    return image.copy(part.translated(topLeft)) == iconOverWhite(id).copy(part);
}

// The icon's vector drawing as a zoomed window shows it: antialiased, over the background.
inline QImage iconDrawnAt(IconId id, double zoom, QColor background = Qt::white) {
    QImage image(QSize(kIconSize, kIconSize) * zoom, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(zoom, zoom);
    drawIconVector(painter, QPointF(0, 0), id);
    return image;
}
