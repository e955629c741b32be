#pragma once

// How far two pictures of the same size differ, for the tests of drawings that may differ
// by rounding.

#include <QImage>
#include <algorithm>
#include <cstdlib>

// Calls `visit` with each pair of pixels at the same place.
template <class Visit> void forEachPixelPair(const QImage& a, const QImage& b, Visit visit) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            visit(a.pixel(x, y), b.pixel(x, y));
}

inline int channelDifference(QRgb p, QRgb q, int (*channel)(QRgb)) {
    return std::abs(channel(p) - channel(q));
}

// The largest difference of one colour channel.
inline int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    forEachPixelPair(a, b, [&largest](QRgb p, QRgb q) {
        largest = std::max({largest, channelDifference(p, q, qRed), channelDifference(p, q, qGreen),
                            channelDifference(p, q, qBlue)});
    });
    return largest;
}

// The sum of the differences of every colour channel.
inline long totalDifference(const QImage& a, const QImage& b) {
    long total = 0;
    forEachPixelPair(a, b, [&total](QRgb p, QRgb q) {
        total += channelDifference(p, q, qRed) + channelDifference(p, q, qGreen) +
                 channelDifference(p, q, qBlue);
    });
    return total;
}

inline int pixelsDiffering(const QImage& a, const QImage& b) {
    int count = 0;
    forEachPixelPair(a, b, [&count](QRgb p, QRgb q) { count += p != q; });
    return count;
}
