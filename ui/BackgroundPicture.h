#pragma once

#include "BackgroundJob.h"
#include "IconStamps.h"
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
// the window's thread (which is all the drawing reads), the picture, and then the map of
// its pixels' owners. The picture is delivered as soon as it is drawn, since a window that
// does not step has no use for the map; the map follows. Zoomed out, the owners are marked
// while the picture is drawn, in the same pass, so that the map after it only indexes them. Only
// the latest drawing asked for is delivered: one asked for while another is under way stops that
// one and starts when it has ended.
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
        // The stamps to draw the icons with, prepared for the items found (the window's own
        // are changed on its thread); null to draw them as the style says.
        std::shared_ptr<IconStamps> stamps;
        QFont labelFont;
        // The style with the stamps, once they are prepared.
        DrawingStyle drawingStyle() const;
        // Whether the owners are marked while the picture is drawn, or mapped after it.
        bool marksOwnersInPass() const;
    };
    struct Drawn {
        QImage image;
        std::shared_ptr<const PictureBands> items;
        // The stamps it was drawn with, which drawing over it must use too.
        std::shared_ptr<IconStamps> stamps;
        // Its pixels' owners as drawn, which the map indexes; null when they were not marked.
        QImage ownerMarks;
    };
    using DeliverPicture = std::function<void(Drawn&)>;
    using DeliverOwners = std::function<void(PixelOwners&)>;

    // Both are called on this thread, with each picture finished and still wanted and then
    // with its map.
    BackgroundPicture(DeliverPicture picture, DeliverOwners owners);

    void draw(Order order);
    // No drawing or map under way or waiting is wanted any more.
    void forget();
    // Whether a picture is wanted that has not been delivered yet.
    bool busy() const { return wanted; }
    // Whether the map of a picture delivered is still to come.
    bool mapping() const { return mappingWanted; }

private:
    void start();
    void startMapping(const QImage& image, QImage ownerMarks);
    void ended();

    DeliverPicture deliverPicture;
    DeliverOwners deliverOwners;
    std::unique_ptr<BackgroundJob> job;
    std::shared_ptr<Drawn> result;
    std::shared_ptr<PixelOwners> mapped;
    std::optional<Order> waiting;
    // What the job under way draws, kept for its map.
    std::optional<Order> drawing;
    bool wanted = false;
    bool mappingWanted = false;
};
