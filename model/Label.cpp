#include "Label.h"

#include "platform/Translatable.h"

#include <cstdint>

namespace label_rules {

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// The code point starting at text[at], advancing `at` past it; kInvalid for bytes that
// are not the shortest UTF-8 form of a code point (surrogates and values past U+10FFFF
// included).
char32_t decode(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return kInvalid;
    }
    for (int i = 1; i < length; ++i) {
        if (at == text.size())
            return kInvalid;
        const auto next = static_cast<unsigned char>(text[at]);
        if ((next & 0xC0) != 0x80)
            return kInvalid;
        value = value << 6 | (next & 0x3F);
        ++at;
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kInvalid;
    return value;
}

// C0 and C1 controls, DEL, and the two Unicode line breaks.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

Reason faultReason(std::string_view text) {
    if (text.empty())
        return Reason(translatable("Reason", "the label is empty"));
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        const char32_t c = decode(text, at);
        if (c == kInvalid)
            return Reason(translatable("Reason", "the label is not valid UTF-8"));
        if (isControl(c))
            return Reason(
                translatable("Reason", "the label holds a control character or a line break"));
    }
    if (characters > kMaxCharacters)
        return Reason(translatable("Reason", "the label is longer than 32 characters"));
    if (text.front() == ' ' || text.back() == ' ')
        return Reason(translatable("Reason", "the label starts or ends with a space"));
    return {};
}

} // namespace label_rules
