#pragma once

#include "RecoveryStore.h"

#include <QObject>
#include <QTimer>
#include <memory>

class TVexaChild;

// Keeps the recovery copy of one circuit window: written at most once every
// kIntervalMs after a change while the window has unsaved changes, never while a
// gesture is under way (it waits for the gesture to end), and removed once the window is
// saved, undone back to its saved state, or closed without saving. Lives as long as the
// window.
class RecoveryCopy final : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 30'000;

    // The store is shared, since the windows may outlast whoever made them.
    RecoveryCopy(TVexaChild& window, std::shared_ptr<RecoveryStore> store);
    ~RecoveryCopy() override;

    // The window's copy is this orphan, which it takes over.
    void adopt(const RecoveryStore::Orphan& orphan);
    // Writes the copy now if the window has unsaved changes; the caller ends gestures.
    void writeNow();
    // How long after a change the copy is written; tests shorten it.
    static void setInterval(int milliseconds);

private:
    void changed();
    void due();

    TVexaChild& window;
    std::shared_ptr<RecoveryStore> store;
    int key;
    bool written = false;
    QTimer timer;
};
