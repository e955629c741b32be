#include "BackgroundPicture.h"

#include "BackgroundThreads.h"
#include "LabelStyle.h"

// Below 100% wires and icons are written straight into the pixels, and marking their owners
// in the same walk costs a fraction of drawing them again; at 100% and above the painter
// draws the wires, and the map, drawn after the picture is shown, keeps the picture from
// waiting for it.
bool BackgroundPicture::Order::marksOwnersInPass() const {
    return view.zoom() < 1 && !style.antialiased;
}

DrawingStyle BackgroundPicture::Order::drawingStyle() const {
    DrawingStyle drawing = style;
    if (stamps)
        drawing.stamps = stamps.get();
    return drawing;
}

BackgroundPicture::BackgroundPicture(DeliverPicture picture, DeliverOwners owners)
    : deliverPicture(std::move(picture)), deliverOwners(std::move(owners)) {}

void BackgroundPicture::draw(Order order) {
    waiting = std::move(order);
    wanted = true;
    mappingWanted = false;
    if (job)
        job->stop();
    else
        start();
}

void BackgroundPicture::forget() {
    waiting.reset();
    wanted = false;
    mappingWanted = false;
    if (job)
        job->stop();
}

// The labels are drawn in a style of the job's own: measuring fills a style's cache, and
// the window's own style is measured on its thread meanwhile.
void BackgroundPicture::start() {
    result = std::make_shared<Drawn>();
    drawing = std::move(waiting);
    waiting.reset();
    job = std::make_unique<BackgroundJob>(
        [order = *drawing, drawn = result](const std::atomic<bool>& stop) {
            background_threads::yieldToWindow();
            order.items->collect(order.circuit, order.changes, order.snapshot, order.view,
                                 order.logicalSize);
            if (stop)
                return;
            if (order.stamps)
                order.stamps->prepare(order.items->shapes(),
                                      order.view.painterTransform() *
                                          QTransform::fromScale(order.ratio, order.ratio),
                                      order.style.antialiased);
            drawn->image = QImage(order.pixels, QImage::Format_RGB32);
            drawn->image.setDevicePixelRatio(order.ratio);
            drawn->image.fill(order.background);
            if (order.marksOwnersInPass())
                drawn->ownerMarks = PixelOwners::blankMap(drawn->image);
            const LabelStyle labels(order.labelFont, order.background);
            order.items->draw(drawn->image, order.drawingStyle(), labels, true,
                              drawn->ownerMarks.isNull() ? nullptr : &drawn->ownerMarks);
            if (stop)
                return;
            drawn->items = order.items;
            drawn->stamps = order.stamps;
        },
        nullptr);
    QObject::connect(job.get(), &BackgroundJob::finished, job.get(), [this] { ended(); });
    job->start();
}

// The map reads only the marks or the picture's size, so the picture may be drawn on
// meanwhile. Drawn afresh, it stops early for a newer drawing, which would otherwise wait for
// it.
void BackgroundPicture::startMapping(const QImage& image, QImage ownerMarks) {
    mapped = std::make_shared<PixelOwners>();
    job = std::make_unique<BackgroundJob>(
        [order = *drawing, image, marks = std::move(ownerMarks),
         owners = mapped](const std::atomic<bool>& stop) {
            background_threads::yieldToWindow();
            if (!marks.isNull()) {
                owners->index(*order.items, marks);
                return;
            }
            const LabelStyle labels(order.labelFont, order.background);
            owners->build(*order.items, image, order.drawingStyle(), labels, true, &stop);
        },
        nullptr);
    drawing.reset();
    mappingWanted = true;
    QObject::connect(job.get(), &BackgroundJob::finished, job.get(), [this] { ended(); });
    job->start();
}

// The job is deleted once its signal has been handled; its thread has ended by now. The
// map starts before the picture is delivered, so that what the delivery calls finds it
// under way (and may forget it).
void BackgroundPicture::ended() {
    const bool stopped = job->stopped();
    job.release()->deleteLater();
    if (waiting) {
        start();
        return;
    }
    if (drawing) {
        if (!wanted || !result->items)
            return;
        wanted = false;
        startMapping(result->image, std::move(result->ownerMarks));
        deliverPicture(*result);
        return;
    }
    if (!mappingWanted || stopped)
        return;
    mappingWanted = false;
    deliverOwners(*mapped);
}
