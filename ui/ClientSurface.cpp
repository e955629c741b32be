#include "ClientSurface.h"

#include "CircuitView.h"

ClientSurface::ClientSurface(CircuitView& v)
    : view(v), painter(&v.pictureToDrawOn()), surface(painter, v.labelStyle()) {
    painter.setTransform(view.transform().painterTransform());
}

ClientSurface::~ClientSurface() {
    painter.end();
    view.showDrawnOn();
}
