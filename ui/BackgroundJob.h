#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

// Work done on a thread of its own while the windows stay usable. The work is handed a
// flag that asks it to end early, and should look at it now and then. finished() comes on
// the thread that started the job, after the work returned; a job destroyed before that
// asks the work to stop and waits for it.
class BackgroundJob final : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(const std::atomic<bool>& stop)>;

    BackgroundJob(Work work, QObject* parent);
    ~BackgroundJob() override;

    void start() { thread->start(); }
    void stop() { stopping = true; }
    bool stopped() const { return stopping; }

signals:
    void finished();

private:
    std::atomic<bool> stopping{false};
    std::unique_ptr<QThread> thread;
};
