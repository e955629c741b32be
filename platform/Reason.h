#pragma once

#include <string>
#include <string_view>
#include <vector>

// Why something was refused, as a sentence the window can show in the user's language: a
// pattern marked translatable("Reason", ...) with %1 to %9 for its arguments (numbers,
// names, the system's own error text), which are shown as they are. text() is the English
// sentence, which torvane-sim prints.
class Reason {
public:
    Reason() = default;
    explicit Reason(const char* pattern, std::vector<std::string> arguments = {})
        : form(pattern), values(std::move(arguments)) {}

    // Null for no reason.
    const char* pattern() const { return form; }
    const std::vector<std::string>& arguments() const { return values; }
    std::string text() const;

    // The pattern with %1 to %9 replaced by the arguments, in one pass, so that an argument
    // holding "%2" stays as it is; a placeholder without its argument stays too.
    static std::string filled(std::string_view pattern, const std::vector<std::string>& arguments);

private:
    const char* form = nullptr;
    std::vector<std::string> values;
};
