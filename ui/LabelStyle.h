#pragma once

#include "platform/TTextMeasure.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// How labels look on one kind of picture: the font (a window's, in pixels, so that it
// keeps its size on every device, at every zoom through the painter's scale), the
// background their boxes are filled with and the colour of the text. It measures labels
// for the drawing, the culling and the bounds alike, so that all three agree.
class LabelStyle final : public TTextMeasure {
public:
    LabelStyle(const QFont& font, QColor background);

    const QFont& font() const { return pixelFont; }
    QColor background() const { return backgroundColour; }
    QColor text() const { return Qt::black; }

    TSize TextExtent(std::string_view text) const override;

    friend bool operator==(const LabelStyle& a, const LabelStyle& b) {
        return a.pixelFont == b.pixelFont && a.backgroundColour == b.backgroundColour;
    }

private:
    QFont pixelFont;
    QFontMetrics metrics;
    QColor backgroundColour;
    // Widths by text: a repaint measures every label it may draw, and shaping text costs
    // far more than a look-up.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    mutable std::unordered_map<std::string, int, TextHash, std::equal_to<>> widths;
};
