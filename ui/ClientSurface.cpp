#include "ClientSurface.h"

#include "TVexaChild.h"

ClientSurface::ClientSurface(TVexaChild& w) : window(w), painter(&w.picture()), surface(painter) {
    const QPoint offset = window.scrollOffset();
    painter.translate(-offset.x(), -offset.y());
}

ClientSurface::~ClientSurface() {
    painter.end();
    window.viewport()->update();
}
