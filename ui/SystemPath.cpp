/*
 * Turns a name into an absolute path by splitting off its last part, letting the file system
 * resolve the folder and joining the two again.
 */
#include "SystemPath.h"

#include <QFile>
#include <filesystem>

namespace fs = std::filesystem;

QString systemPath(const QString& name, const QDir& base) {
    const QString absolute =
        QDir::isAbsolutePath(name) ? name : base.absolutePath() + QLatin1Char('/') + name;
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    const QString last = absolute.mid(slash + 1);
    const bool lastIsAFolder =
        last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..");
    // For /x.cir the slash is at 0; taking at least one character keeps the root as the folder.
    const QString folder = lastIsAFolder ? absolute : absolute.left(std::max<qsizetype>(slash, 1));
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(QFile::encodeName(folder).toStdString(), error);
    if (error)
        return QDir::cleanPath(absolute);
    const fs::path whole =
        lastIsAFolder ? resolved : resolved / QFile::encodeName(last).toStdString();
    return QFile::decodeName(QByteArray::fromStdString(whole.string()));
}
