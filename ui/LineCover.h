#pragma once

#include <QLine>
#include <QRect>

// The pixels a pen of at least 2 pixels covers along a line drawn from left to right or from
// top to bottom, with flat ends, as the raster engine strokes it unscaled and without
// antialiasing: filling them gives the same picture at a fraction of the cost, since a wide
// line is stroked as a path.
inline QRect lineCover(const QLine& line, int width) {
    if (line.y1() == line.y2())
        return {line.x1(), line.y1() - width / 2, line.x2() - line.x1(), width};
    return {line.x1() - width / 2, line.y1(), width, line.y2() - line.y1()};
}
