/*
 * Runs the work on a thread that reads this object's flag, so destruction must outwait it.
 */
#include "BackgroundJob.h"

BackgroundJob::BackgroundJob(Work work, QObject* parent)
    : QObject(parent), thread(QThread::create([this, work = std::move(work)] { work(stopping); })) {
    connect(thread.get(), &QThread::finished, this, &BackgroundJob::finished);
}

BackgroundJob::~BackgroundJob() {
    stopping = true;
    thread->wait();
}
