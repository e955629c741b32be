#pragma once

#include <QDateTime>
#include <QString>

// What a file looked like on disk when a window last read or wrote it, so that a save can
// tell whether someone else has written it since.
class DiskStamp {
public:
    void take(const QString& path);
    // True when the file was stamped and is now of another size or modification time. A
    // file that has gone is no one's work to lose.
    bool changedSince(const QString& path) const;

private:
    bool known = false;
    qint64 size = 0;
    QDateTime modified;
};
