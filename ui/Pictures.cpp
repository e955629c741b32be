/*
 * Loads pictures from the compiled-in resources; the icons and glyphs are loaded on first use and
 * handed out as references to shared copies. Element icons lie in a vector indexed by id, and
 * iconImage derives its images from those pixmaps, while glyphPixmap searches a small table. An id
 * without a picture gives a null picture, not an error. Each path to a resource runs initResources
 * first, so the functions may be called in any order once the QGuiApplication that QPixmap needs
 * exists.
 */
#include "Pictures.h"

#include "model/ElementKinds.h"

#include <QDir>
#include <QIcon>
#include <QString>
#include <array>
#include <utility>
#include <vector>

// Outside any namespace, as Qt's resource initialiser must be.
static void initResources() {
    Q_INIT_RESOURCE(torvane);
}

namespace {

constexpr std::array<std::pair<ResourceId, const char*>, 4> kGlyphFiles{{
    {IDB_RUNSTOP, "runstop"},
    {IDB_STEP, "step"},
    {IDB_RESET, "reset"},
    {IDB_NEW, "new"},
}};

QPixmap loadPicture(const QString& folder, QLatin1StringView name) {
    return QPixmap(QStringLiteral(":/%1/%2.xpm").arg(folder, name));
}

// The element pictures by id, from the files the kind table names; ids no kind uses hold
// no picture.
template <class Picture> using ById = std::vector<Picture>;

ById<QPixmap> loadIcons() {
    initResources();
    ById<QPixmap> loaded;
    for (const ElementKind& kind : elementKinds()) {
        for (const auto& [id, file] : {std::pair(kind.icon, kind.iconFile),
                                       std::pair(kind.activeIcon, kind.activeIconFile)}) {
            // Ids may come in any order, so the vector grows to the largest seen: after 3 and then
            // 7 it has 8 entries, and skipped ones stay null unless a later kind fills them.
            if (loaded.size() <= id)
                loaded.resize(id + 1u);
            loaded[id] = loadPicture(QStringLiteral("icons"), QLatin1String(file));
        }
    }
    return loaded;
}

const ById<QPixmap>& iconPixmaps() {
    static const ById<QPixmap> icons = loadIcons();
    return icons;
}

template <class Picture> const Picture& pictureOf(const ById<Picture>& pictures, IconId id) {
    // Static because a reference to it is returned.
    static const Picture none;
    return id < pictures.size() ? pictures[id] : none;
}

} // namespace

const QPixmap& iconPixmap(IconId id) {
    return pictureOf(iconPixmaps(), id);
}

const QImage& iconImage(IconId id) {
    static const ById<QImage> images = [] {
        ById<QImage> converted;
        // Null pixmaps are converted too, into null images, so that each image keeps its pixmap's
        // id.
        for (const QPixmap& icon : iconPixmaps())
            converted.push_back(icon.toImage().convertToFormat(kIconFormat));
        return converted;
    }();
    return pictureOf(images, id);
}

const QPixmap& glyphPixmap(ResourceId bitmapId) {
    static const std::array<QPixmap, kGlyphFiles.size()> glyphs = [] {
        initResources();
        std::array<QPixmap, kGlyphFiles.size()> loaded;
        // Entry i belongs to kGlyphFiles[i]; the search below relies on it.
        for (std::size_t i = 0; i < kGlyphFiles.size(); ++i)
            loaded[i] =
                loadPicture(QStringLiteral("toolbar"), QLatin1String(kGlyphFiles[i].second));
        return loaded;
    }();
    for (std::size_t i = 0; i < kGlyphFiles.size(); ++i)
        if (kGlyphFiles[i].first == bitmapId)
            return glyphs[i];
    static const QPixmap none;
    return none;
}

QIcon applicationIcon() {
    initResources();
    QIcon icon;
    const QDir folder(QStringLiteral(":/app"));
    // No names are listed here, so a picture added to the folder joins the icon by itself.
    for (const QString& name : folder.entryList(QDir::Files))
        icon.addFile(folder.filePath(name));
    return icon;
}
