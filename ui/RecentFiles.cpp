#include "RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("recentFiles");

QString absolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

// The settings file may have been edited by hand: empty entries and excess ones go.
QStringList RecentFiles::paths() const {
    settings.sync();
    QStringList stored = settings.value(kKey).toStringList();
    stored.removeAll(QString());
    stored.removeDuplicates();
    return stored.mid(0, kCapacity);
}

void RecentFiles::add(const QString& path) {
    const QString entry = absolute(path);
    QStringList list = paths();
    list.removeAll(entry);
    list.prepend(entry);
    store(list.mid(0, kCapacity));
}

void RecentFiles::remove(const QString& path) {
    QStringList list = paths();
    list.removeAll(absolute(path));
    store(list);
}

// Written at once, so that a crash loses nothing and other instances see it.
void RecentFiles::store(const QStringList& list) {
    settings.setValue(kKey, list);
    settings.sync();
}
