#pragma once

#include "QtPainterDC.h"

#include <QPainter>
#include <span>

class Primitive;

class CircuitView;

// A drawing surface on a circuit window's picture outside painting, in circuit
// coordinates at the view's zoom. What is drawn reaches the screen when the surface ends.
// Keep it short-lived: the picture can carry one surface at a time.
class ClientSurface {
public:
    explicit ClientSurface(CircuitView& view);
    // Drawing only where the elements' own items lie, which alone the next drawing redraws.
    ClientSurface(CircuitView& view, std::span<const Primitive* const> over);
    ~ClientSurface();
    ClientSurface(const ClientSurface&) = delete;
    ClientSurface& operator=(const ClientSurface&) = delete;

    TDC& dc() { return surface; }
    // The same surface, for what the element drawing has no words for.
    QPainter& qtPainter() { return painter; }

private:
    CircuitView& view;
    QPainter painter;
    QtPainterDC surface;
};
