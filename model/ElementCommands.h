#pragma once

#include <cstdint>

// Commands of the element context menu. The elements name them when they fill the menu;
// the window carries them out on the element the menu was opened for.
enum ElementCommandId : uint16_t {
    CM_DELETEGATE = 1005,
    CM_CHANGESTATE = 1006,
    CM_SETDATA = 1007,
    CM_DLINK1 = 1008,
    CM_DLINK2 = 1009,
    CM_LABEL = 1010,
    CM_WATCH = 1011,
};
