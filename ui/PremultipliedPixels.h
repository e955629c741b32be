#pragma once

#include <QRgb>
#include <cstdint>

// Mixing 32-bit premultiplied pixels (an opaque picture's pixels are such too) by hand, for
// what is written straight into a picture.

// Each 8-bit channel of the pixel times alpha / 255, rounded.
inline QRgb timesAlpha(QRgb pixel, uint32_t alpha) {
    uint32_t redBlue = (pixel & 0x00ff00ffu) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
    uint32_t alphaGreen = ((pixel >> 8) & 0x00ff00ffu) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

// A premultiplied pixel laid over another.
inline QRgb over(QRgb source, QRgb under) {
    const uint32_t alpha = qAlpha(source);
    if (alpha == 255)
        return source;
    return source + timesAlpha(under, 255 - alpha);
}
