#pragma once

// Marks a fixed text below the ui that the window program shows in the user's language.
// Here it is the English text itself, which torvane-sim prints as it is; lupdate reads the
// call as QT_TRANSLATE_NOOP (the build names it with -tr-function-alias), and the window
// program translates the text in the same context (ui/ModelTexts).
constexpr const char* translatable(const char* /*context*/, const char* text) {
    return text;
}
