#include "RecoveryStore.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kInstancePrefix = QStringLiteral("instance-");
const QString kLockName = QStringLiteral("lock");

std::string local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A folder only the user may enter, so that every copy in it is private whatever the
// umask gives the files.
bool makePrivateFolder(const QString& path) {
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0700) == 0;
}

// A copy that does not exist yet is made empty and private first; the atomic write keeps
// the mode of the file it replaces.
std::string writePrivately(const std::string& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    return writeFileAtomically(path, text).text();
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QString RecoveryStore::stateFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base =
        QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/torvane");
}

RecoveryStore::RecoveryStore()
    : folder(stateFolder() + QLatin1Char('/') + kInstancePrefix +
             QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    writer.setMaxThreadCount(1);
    if (makePrivateFolder(stateFolder()) && makePrivateFolder(folder))
        lock = FileLock(local(folder + QLatin1Char('/') + kLockName));
}

RecoveryStore::~RecoveryStore() {
    flush();
    if (!keep && usable())
        QDir(folder).removeRecursively();
}

QString RecoveryStore::copyFile(int key) const {
    return folder + QStringLiteral("/%1.cir").arg(key);
}

// The window's own file, beside its copy; written first, so that a copy always has it.
QString RecoveryStore::pathFile(int key) const {
    return folder + QStringLiteral("/%1.path").arg(key);
}

void RecoveryStore::write(int key, const QString& originalPath, std::string text) {
    if (!usable())
        return;
    writer.start([copy = local(copyFile(key)), pathCopy = local(pathFile(key)),
                  original = originalPath.toUtf8().toStdString(), text = std::move(text)] {
        // A copy that cannot be written is retried with the next change; the window's own
        // save is what reports trouble with the disk.
        if (writePrivately(pathCopy, original).empty())
            writePrivately(copy, text);
    });
}

void RecoveryStore::remove(int key) {
    writer.start([copy = copyFile(key), pathCopy = pathFile(key)] {
        QFile::remove(copy);
        QFile::remove(pathCopy);
    });
}

void RecoveryStore::flush() {
    writer.waitForDone();
}

QList<RecoveryStore::Orphan> RecoveryStore::claimOrphans() {
    QList<Orphan> orphans;
    const QStringList instances =
        QDir(stateFolder()).entryList({kInstancePrefix + QLatin1Char('*')}, QDir::Dirs);
    for (const QString& name : instances) {
        const QString instance = stateFolder() + QLatin1Char('/') + name;
        if (instance == folder)
            continue;
        FileLock taken(local(instance + QLatin1Char('/') + kLockName));
        if (!taken.held())
            continue;
        for (const QFileInfo& copy : QDir(instance).entryInfoList({QStringLiteral("*.cir")})) {
            const QString pathCopy =
                copy.path() + QLatin1Char('/') + copy.completeBaseName() + QStringLiteral(".path");
            orphans.append({copy.filePath(), readText(pathCopy), copy.lastModified()});
        }
        claimed.push_back({instance, std::move(taken)});
    }
    std::sort(orphans.begin(), orphans.end(),
              [](const Orphan& a, const Orphan& b) { return a.written > b.written; });
    return orphans;
}

void RecoveryStore::adopt(const Orphan& orphan, int key) {
    const QFileInfo copy(orphan.copy);
    QFile::rename(copy.path() + QLatin1Char('/') + copy.completeBaseName() +
                      QStringLiteral(".path"),
                  pathFile(key));
    QFile::rename(orphan.copy, copyFile(key));
}

void RecoveryStore::discardOrphans() {
    for (const Claimed& instance : claimed)
        QDir(instance.folder).removeRecursively();
    claimed.clear();
}
