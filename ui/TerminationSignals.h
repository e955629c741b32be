#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGHUP, which a logout or a system shutdown sends, arrive as a Qt signal in
// the event loop instead of ending the program at once, so that it can keep its unsaved
// work first. One per program.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    TerminationSignals();
    ~TerminationSignals() override;

    // Ends the process by the signal, as it would have ended without this object.
    [[noreturn]] static void endBy(int signal);

signals:
    void arrived(int signal);

private:
    void readSignal();

    QSocketNotifier* notifier = nullptr;
};
