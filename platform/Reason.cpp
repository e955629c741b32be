/*
 * Turns a stored pattern and its arguments into the finished sentence.
 */
#include "Reason.h"

std::string Reason::text() const {
    return form ? filled(form, values) : std::string();
}

std::string Reason::filled(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string sentence;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        const bool digit = next >= '1' && next <= '9';
        // No digit gives an index past the end, so '%' is copied. With one argument, "%1" gives 0
        // and is replaced; "%2" gives 1 and stays.
        const std::size_t index = digit ? static_cast<std::size_t>(next - '1') : arguments.size();
        if (pattern[at] == '%' && index < arguments.size()) {
            sentence += arguments[index];
            ++at;
        } else {
            sentence += pattern[at];
        }
    }
    return sentence;
}
