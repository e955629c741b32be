#pragma once

#include "platform/FileLock.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QThreadPool>
#include <memory>
#include <string>
#include <vector>

// The recovery copies of one running program: circuit files of the windows with unsaved
// changes, written atomically in a folder of its own under the user's state folder
// ($XDG_STATE_HOME/torvane, else ~/.local/state/torvane), private to the user. The folder
// is locked for as long as the program runs, so another instance never takes its copies;
// the copies of a program that ended without removing them (killed, crashed, logged out)
// are found by the next start as orphans.
//
// Writing and removing happen in order on a thread of their own, so that the windows
// never wait for the disk.
class RecoveryStore {
public:
    // A copy left by a program that no longer runs.
    struct Orphan {
        QString copy;         // the circuit file in the state folder
        QString originalPath; // the window's file; empty for an untitled window
        QDateTime written;
    };

    RecoveryStore();
    // Removes this program's folder unless keepCopies() was called.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // The folder of every instance's copies.
    static QString stateFolder();
    // False when no folder for the copies could be made; then nothing is kept.
    bool usable() const { return lock.held(); }

    // A name for the copy of one window, never given twice.
    int newKey() { return ++lastKey; }
    // Replaces the window's copy with this circuit text, in the background.
    void write(int key, const QString& originalPath, std::string text);
    void remove(int key);
    // Waits until everything asked so far is on disk.
    void flush();
    // The copies stay when the program ends (it is being ended by the system).
    void keepCopies() { keep = true; }
    bool keepsCopies() const { return keep; }

    // The orphans of every instance that no longer runs, newest first; they are this
    // program's to handle (no other start sees them) until discardOrphans() or the end.
    QList<Orphan> claimOrphans();
    // The orphan's copy becomes the copy of this program's window `key`.
    void adopt(const Orphan& orphan, int key);
    // Removes whatever is left of the claimed instances.
    void discardOrphans();

private:
    QString copyFile(int key) const;
    QString pathFile(int key) const;

    QString folder;
    FileLock lock;
    QThreadPool writer;
    int lastKey = 0;
    bool keep = false;
    struct Claimed {
        QString folder;
        FileLock lock;
    };
    std::vector<Claimed> claimed;
};
