#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The circuits opened or saved last, newest first, kept in the settings so that they
// outlast the run and are shared by every running instance. Each call reads the settings
// afresh, so another instance's changes are seen.
class RecentFiles {
public:
    // Few enough for one digit each in the numbered menu.
    static constexpr qsizetype kCapacity = 8;

    explicit RecentFiles(QSettings& store) : settings(store) {}

    // Absolute paths, newest first, at most kCapacity.
    QStringList paths() const;
    // Puts the file first, once; the oldest falls off a full list.
    void add(const QString& path);
    void remove(const QString& path);

private:
    void store(const QStringList& paths);

    QSettings& settings;
};
