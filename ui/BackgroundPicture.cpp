#include "BackgroundPicture.h"

#include "BackgroundThreads.h"
#include "LabelStyle.h"

BackgroundPicture::BackgroundPicture(Deliver d) : deliver(std::move(d)) {}

void BackgroundPicture::draw(Order order) {
    waiting = std::move(order);
    wanted = true;
    if (job)
        job->stop();
    else
        start();
}

void BackgroundPicture::forget() {
    waiting.reset();
    wanted = false;
    if (job)
        job->stop();
}

// The labels are drawn in a style of the job's own: measuring fills a style's cache, and
// the window's own style is measured on its thread meanwhile.
void BackgroundPicture::start() {
    result = std::make_shared<Drawn>();
    job = std::make_unique<BackgroundJob>(
        [order = std::move(*waiting), drawn = result](const std::atomic<bool>& stop) {
            background_threads::yieldToWindow();
            order.items->collect(order.circuit, order.changes, order.snapshot, order.view,
                                 order.logicalSize);
            if (stop)
                return;
            drawn->image = QImage(order.pixels, QImage::Format_RGB32);
            drawn->image.setDevicePixelRatio(order.ratio);
            drawn->image.fill(order.background);
            const LabelStyle labels(order.labelFont, order.background);
            order.items->draw(drawn->image, order.style, labels, true);
            if (stop)
                return;
            drawn->owners.build(*order.items, drawn->image, order.style, labels, true);
            drawn->items = order.items;
        },
        nullptr);
    waiting.reset();
    QObject::connect(job.get(), &BackgroundJob::finished, job.get(), [this] { ended(); });
    job->start();
}

// The job is deleted once its signal has been handled; its thread has ended by now.
void BackgroundPicture::ended() {
    job.release()->deleteLater();
    if (waiting) {
        start();
        return;
    }
    if (!wanted || !result->items)
        return;
    wanted = false;
    deliver(*result);
}
