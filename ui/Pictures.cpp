#include "Pictures.h"

#include <QDir>
#include <QIcon>
#include <QString>
#include <array>
#include <utility>

namespace {

constexpr int kIconCount = IDI_LIGHTON;

constexpr std::array<const char*, kIconCount> kIconFiles{
    "and", "or", "not", "high", "low", "clock", "switch_off", "switch_on", "light_off", "light_on",
};

constexpr std::array<std::pair<ResourceId, const char*>, 4> kGlyphFiles{{
    {IDB_RUNSTOP, "runstop"},
    {IDB_STEP, "step"},
    {IDB_RESET, "reset"},
    {IDB_NEW, "new"},
}};

QPixmap loadPicture(const char* folder, const char* name) {
    return QPixmap(QStringLiteral(":/%1/%2.xpm").arg(QLatin1String(folder), QLatin1String(name)));
}

} // namespace

const QPixmap& iconPixmap(IconId id) {
    static const std::array<QPixmap, kIconCount> icons = [] {
        Q_INIT_RESOURCE(torvane);
        std::array<QPixmap, kIconCount> loaded;
        for (int i = 0; i < kIconCount; ++i)
            loaded[i] = loadPicture("icons", kIconFiles[i]);
        return loaded;
    }();
    return icons.at(static_cast<std::size_t>(id) - IDI_AND);
}

const QPixmap& glyphPixmap(ResourceId bitmapId) {
    static const std::array<QPixmap, kGlyphFiles.size()> glyphs = [] {
        Q_INIT_RESOURCE(torvane);
        std::array<QPixmap, kGlyphFiles.size()> loaded;
        for (std::size_t i = 0; i < kGlyphFiles.size(); ++i)
            loaded[i] = loadPicture("toolbar", kGlyphFiles[i].second);
        return loaded;
    }();
    for (std::size_t i = 0; i < kGlyphFiles.size(); ++i)
        if (kGlyphFiles[i].first == bitmapId)
            return glyphs[i];
    static const QPixmap none;
    return none;
}

QIcon applicationIcon() {
    Q_INIT_RESOURCE(torvane);
    QIcon icon;
    const QDir folder(QStringLiteral(":/app"));
    for (const QString& name : folder.entryList(QDir::Files))
        icon.addFile(folder.filePath(name));
    return icon;
}
