#include "ClientSurface.h"

#include "TVexaChild.h"

ClientSurface::ClientSurface(TVexaChild& w)
    : window(w), painter(&w.pictureToDrawOn()), surface(painter, w.labelStyle()) {
    painter.setTransform(window.view().painterTransform());
}

ClientSurface::~ClientSurface() {
    painter.end();
    window.viewport()->update();
}
