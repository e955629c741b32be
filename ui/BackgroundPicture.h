#pragma once

#include "BackgroundJob.h"
#include "PictureBands.h"
#include "PixelOwners.h"
#include "QtPainterDC.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>

// The full drawing of a crowded view, made on a thread of its own so that the window keeps
// answering input meanwhile: the items found in a snapshot of the circuit's index taken on
// the window's thread (which is all the drawing reads), the picture and the map of its
// pixels' owners. Only the latest
// drawing asked for is delivered: one asked for while another is under way stops that one
// and starts when it has ended.
class BackgroundPicture {
public:
    struct Order {
        // The list to fill with the snapshot's items reaching the view.
        std::shared_ptr<PictureBands> items;
        ItemIndex::Snapshot snapshot;
        // The circuit and its change count the snapshot was taken of.
        const Circuit* circuit = nullptr;
        uint64_t changes = 0;
        ViewTransform view;
        QSize logicalSize;
        QSize pixels;
        double ratio = 1.0;
        QColor background;
        DrawingStyle style;
        QFont labelFont;
    };
    struct Drawn {
        QImage image;
        PixelOwners owners;
        std::shared_ptr<const PictureBands> items;
    };
    using Deliver = std::function<void(Drawn&)>;

    // `deliver` is called on this thread with each drawing finished and still wanted.
    explicit BackgroundPicture(Deliver deliver);

    void draw(Order order);
    // No drawing under way or waiting is wanted any more.
    void forget();
    // Whether a drawing is wanted that has not been delivered yet.
    bool busy() const { return wanted; }

private:
    void start();
    void ended();

    Deliver deliver;
    std::unique_ptr<BackgroundJob> job;
    std::shared_ptr<Drawn> result;
    std::optional<Order> waiting;
    bool wanted = false;
};
