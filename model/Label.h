#pragma once

#include "platform/Reason.h"

#include <cstddef>
#include <string>
#include <string_view>

// What an element's label may be: 1 to 32 characters of UTF-8 text on one line, with no
// control character, neither starting nor ending with a space.
namespace label_rules {

constexpr std::size_t kMaxCharacters = 32;
// The most bytes a valid label takes: four per character.
constexpr std::size_t kMaxBytes = 4 * kMaxCharacters;

// Why the text cannot be a label, or no reason (a null pattern) when it can.
Reason faultReason(std::string_view text);

// The same in English, empty when the text can be a label.
inline std::string fault(std::string_view text) {
    return faultReason(text).text();
}

inline bool isValid(std::string_view text) {
    return faultReason(text).pattern() == nullptr;
}

} // namespace label_rules
