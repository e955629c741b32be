#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The main menu as data, so that the windowing layer builds it and tests can read it.
// '&' marks the mnemonic letter.
struct MenuItem {
    std::string_view text; // empty for a separator
    uint16_t commandId;    // 0 for a separator

    bool isSeparator() const { return commandId == 0; }
};

struct MenuPopup {
    std::string_view title;
    std::span<const MenuItem> items;
};

// The five popups of IDM_MAIN, left to right.
std::span<const MenuPopup> mainMenu();
