/*
 * Holds the main menu as constant tables. Each popup has its own array of items, and the table of
 * popups refers to those arrays by span, so the caller gets views and copies no items.
 */
#include "MainMenu.h"

#include "CommandIds.h"

#include <array>

namespace {

// Id 0 is what isSeparator tests; the empty text plays no part.
constexpr MenuItem kSeparator{"", 0};

constexpr std::array kFileItems{
    MenuItem{"&New", CM_CREATECHILD},
    MenuItem{"&Open", CM_FILEOPEN},
    MenuItem{"&Save", CM_FILESAVE},
    MenuItem{"Save &as", CM_FILESAVEAS},
    kSeparator,
    MenuItem{"E&xit", CM_EXIT},
};

constexpr std::array kCircuitItems{
    MenuItem{"&Run/Stop", CM_RUNSTOP},
    MenuItem{"&Step", CM_STEP},
    MenuItem{"Rese&t", CM_RESET},
};

constexpr std::array kAddItems{
    MenuItem{"&AND", CM_ADDAND},       MenuItem{"&OR", CM_ADDOR},
    MenuItem{"&NOT", CM_ADDNOT},       MenuItem{"&HIGH", CM_ADDHIGH},
    MenuItem{"&LOW", CM_ADDLOW},       MenuItem{"&CLOCK", CM_ADDCLOCK},
    MenuItem{"&SWITCH", CM_ADDSWITCH}, MenuItem{"&LIGHT", CM_ADDLIGHT},
};

constexpr std::array kWindowItems{
    MenuItem{"&Cascade", CM_CASCADE},
    MenuItem{"&Tile", CM_TILECHILDREN},
    MenuItem{"&Arrange Icons", CM_ARRANGEICONS},
    kSeparator,
    MenuItem{"Close &all", CM_CLOSEALL},
};

constexpr std::array kHelpItems{
    MenuItem{"&About", CM_HELPABOUT},
};

// The spans point into the arrays above, which have static storage, so the returned menu stays
// valid for the whole program.
constexpr std::array kMainMenu{
    MenuPopup{"&File", kFileItems}, MenuPopup{"&Circuit", kCircuitItems},
    MenuPopup{"&Add", kAddItems},   MenuPopup{"&Window", kWindowItems},
    MenuPopup{"&Help", kHelpItems},
};

} // namespace

std::span<const MenuPopup> mainMenu() {
    return kMainMenu;
}
