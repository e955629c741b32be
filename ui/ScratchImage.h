#pragma once

#include <QImage>

// Makes `scratch` an image like `picture` (size, format, pixel ratio) unless it is one
// already, so that a picture redrawn through it after every step allocates it only once.
// One that shares its pixels (with a picture kept) is replaced too: drawing on it would
// copy them all first.
inline void keepLike(QImage& scratch, const QImage& picture) {
    if (scratch.size() == picture.size() && scratch.format() == picture.format() &&
        scratch.devicePixelRatio() == picture.devicePixelRatio() && scratch.isDetached())
        return;
    scratch = QImage(picture.size(), picture.format());
    scratch.setDevicePixelRatio(picture.devicePixelRatio());
}
