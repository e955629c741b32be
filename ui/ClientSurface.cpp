/*
 * Ties a painter on the view's picture, set to the view's transform, to the object's lifetime.
 */
#include "ClientSurface.h"

#include "CircuitView.h"

ClientSurface::ClientSurface(CircuitView& v)
    : view(v), painter(&v.pictureToDrawOn()), surface(painter, v.labelStyle()) {
    painter.setTransform(view.transform().painterTransform());
}

ClientSurface::ClientSurface(CircuitView& v, std::span<const Primitive* const> over)
    : view(v), painter(&v.pictureToDrawOver(over)), surface(painter, v.labelStyle()) {
    painter.setTransform(view.transform().painterTransform());
}

ClientSurface::~ClientSurface() {
    // Ended by hand, since the painter member would otherwise still be active while the view shows
    // the picture.
    painter.end();
    view.showDrawnOn();
}
