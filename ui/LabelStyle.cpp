/*
 * Measures labels in a font fixed in pixels and keeps the width of each text, so that a repeated
 * one need not be shaped again.
 */
#include "LabelStyle.h"

#include <QFontInfo>
#include <QString>

namespace {

QFont inPixels(const QFont& font) {
    QFont sized = font;
    // A font set in points has no pixel size of its own (-1); QFontInfo gives the one in use.
    sized.setPixelSize(QFontInfo(font).pixelSize());
    return sized;
}

// Past this many texts the widths are measured afresh, which bounds the memory.
constexpr std::size_t kWidthsKept = 1 << 16;

} // namespace

LabelStyle::LabelStyle(const QFont& font, QColor background)
    : pixelFont(inPixels(font)), metrics(pixelFont), backgroundColour(background) {}

TSize LabelStyle::TextExtent(std::string_view text) const {
    auto found = widths.find(text);
    if (found == widths.end()) {
        if (widths.size() == kWidthsKept)
            widths.clear();
        const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        found = widths.emplace(std::string(text), metrics.horizontalAdvance(shown)).first;
    }
    return {found->second, metrics.height()};
}
