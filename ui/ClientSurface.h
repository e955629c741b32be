#pragma once

#include "QtPainterDC.h"

#include <QPainter>

class TVexaChild;

// A drawing surface on a circuit window outside painting, in circuit coordinates at the
// window's zoom. What
// is drawn goes onto the window's picture and reaches the screen when the surface ends.
// Keep it short-lived: the picture can carry one surface at a time.
class ClientSurface {
public:
    explicit ClientSurface(TVexaChild& window);
    ~ClientSurface();
    ClientSurface(const ClientSurface&) = delete;
    ClientSurface& operator=(const ClientSurface&) = delete;

    TDC& dc() { return surface; }
    // The same surface, for what the element drawing has no words for.
    QPainter& qtPainter() { return painter; }

private:
    TVexaChild& window;
    QPainter painter;
    QtPainterDC surface;
};
