/*
 * Finds the example circuits of a folder and reads each one's title and lesson from the vector
 * file beside it. The folder is read anew on each call, and a circuit whose vector file can't be
 * opened or doesn't begin with '#' is skipped.
 */
#include "ExampleCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// "# Half adder: two switches, ..." gives the title and the lesson.
std::optional<Example> readExample(const QFileInfo& circuit) {
    QFile vectors(circuit.dir().filePath(circuit.completeBaseName() + QStringLiteral(".vec")));
    if (!vectors.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QString line = QString::fromUtf8(vectors.readLine()).trimmed();
    if (!line.startsWith(QLatin1Char('#')))
        return std::nullopt;
    const QString text = line.mid(1).trimmed();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Without a colon the index is -1, and left(-1) returns the whole text: "# Counter" gives the
    // title "Counter" and an empty lesson.
    return Example{.title = text.left(colon).trimmed(),
                   .description = colon < 0 ? QString() : text.mid(colon + 1).trimmed(),
                   .path = circuit.absoluteFilePath()};
}

} // namespace

QString examplesFolder() {
    // Starts from the executable's folder, so the working directory doesn't matter.
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/torvane/examples");
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    return QStringLiteral(TORVANE_SOURCE_EXAMPLES);
}

QList<Example> examplesIn(const QString& folder) {
    QList<Example> examples;
    const QFileInfoList circuits =
        QDir(folder).entryInfoList({QStringLiteral("*.cir")}, QDir::Files, QDir::Name);
    for (const QFileInfo& circuit : circuits) {
        if (std::optional<Example> example = readExample(circuit))
            examples.append(*example);
    }
    return examples;
}
