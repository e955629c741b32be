/*
 * Compares size and modification time with those noted by take; a file missing then never counts
 * as changed, even if it appears later.
 */
#include "DiskStamp.h"

#include <QFileInfo>

void DiskStamp::take(const QString& path) {
    const QFileInfo file(path);
    known = file.exists();
    size = file.size();
    modified = file.lastModified();
}

bool DiskStamp::changedSince(const QString& path) const {
    const QFileInfo file(path);
    return known && file.exists() && (file.size() != size || file.lastModified() != modified);
}
