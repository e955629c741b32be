#pragma once

#include <cstdint>

// Command identifiers of the menus, the tool bar and the element context menu.
enum CommandId : uint16_t {
    CM_ADDAND = 1,
    CM_ADDOR = 2,
    CM_ADDNOT = 3,
    CM_ADDHIGH = 4,
    CM_ADDLOW = 5,
    CM_ADDCLOCK = 6,
    CM_ADDSWITCH = 7,
    CM_ADDLIGHT = 8,
    CM_RUNSTOP = 9,
    CM_STEP = 10,
    CM_CASCADE = 101,
    CM_ARRANGEICONS = 102,
    CM_CLOSEALL = 103,
    CM_RESET = 104,
    CM_FILEOPEN = 1001,
    CM_FILESAVE = 1002,
    CM_FILESAVEAS = 1003,
    CM_DELETEGATE = 1005,
    CM_CHANGESTATE = 1006,
    CM_SETDATA = 1007,
    CM_DLINK1 = 1008,
    CM_DLINK2 = 1009,
    CM_HELPABOUT = 3000,
    CM_EXIT = 24310,
    CM_TILECHILDREN = 24362,
    CM_CREATECHILD = 24366,
};

enum ResourceId : uint16_t {
    IDD_CLOCKSET = 3,
    IDC_RATESCROLL = 101,
    IDM_MAIN = 200,
    IDB_RUNSTOP = 1,
    IDB_STEP = 2,
    IDB_RESET = 3,
    IDB_NEW = 500,
};
