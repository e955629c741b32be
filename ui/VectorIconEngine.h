#pragma once

#include "IconDrawings.h"

#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>

// A button's picture that is its bitmap at the bitmap's own size (a 1x screen, as it
// always was) and its vector drawing, antialiased, at every other size in device pixels,
// so that it stays sharp on a denser screen. Other modes than Normal (disabled, selected)
// look as the style makes them from that picture, as with any icon.
class VectorIconEngine final : public QIconEngine {
public:
    VectorIconEngine(const QPixmap& bitmap, IconDrawing drawing);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    QPixmap drawn(const QSize& size) const;

    QPixmap bitmap;
    IconDrawing drawing;
    // Pictures made so far, by size and mode: a tool bar paints its buttons often.
    QHash<quint64, QPixmap> made;
};

QIcon vectorIcon(const QPixmap& bitmap, const IconDrawing& drawing);
