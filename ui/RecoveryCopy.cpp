#include "RecoveryCopy.h"

#include "TVexaChild.h"

namespace {

int interval = RecoveryCopy::kIntervalMs;
// A gesture under way is looked at again this often until it ends.
constexpr int kGestureRetryMs = 500;

} // namespace

void RecoveryCopy::setInterval(int milliseconds) {
    interval = milliseconds;
}

RecoveryCopy::RecoveryCopy(TVexaChild& shown, std::shared_ptr<RecoveryStore> copies)
    : QObject(&shown), window(shown), store(std::move(copies)), key(store->newKey()) {
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &RecoveryCopy::due);
    connect(&window, &TVexaChild::editStateChanged, this, &RecoveryCopy::changed);
}

// The window is closing: it was saved or its changes were discarded, unless the program
// is being ended by the system, which keeps the copies.
RecoveryCopy::~RecoveryCopy() {
    if (written && !store->keepsCopies())
        store->remove(key);
}

void RecoveryCopy::adopt(const RecoveryStore::Orphan& orphan) {
    store->adopt(orphan, key);
    written = true;
}

void RecoveryCopy::changed() {
    if (window.isModified()) {
        if (!timer.isActive())
            timer.start(interval);
        return;
    }
    timer.stop();
    if (std::exchange(written, false))
        store->remove(key);
}

void RecoveryCopy::due() {
    if (window.inGesture()) {
        timer.start(kGestureRetryMs);
        return;
    }
    writeNow();
}

// The text is made here, where the circuit lives, in about a millisecond for the largest
// circuit; the disk is the store's thread's business.
void RecoveryCopy::writeNow() {
    if (!window.isModified())
        return;
    std::string text;
    if (!window.circuit().writeText(text).ok())
        return;
    store->write(key, window.FileName(), std::move(text));
    written = true;
}
