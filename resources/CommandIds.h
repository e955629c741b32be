#pragma once

#include <cstdint>

// Command identifiers of the main menu and the tool bar. The Add commands are numbered
// with the element kinds (model/ElementKinds.h), the element menu's commands with the
// elements (model/ElementCommands.h).
enum CommandId : uint16_t {
    CM_RUNSTOP = 9,
    CM_STEP = 10,
    CM_SETTLE = 11,
    CM_CASCADE = 101,
    CM_ARRANGEICONS = 102,
    CM_CLOSEALL = 103,
    CM_RESET = 104,
    CM_TRUTHTABLE = 105,
    CM_RUNTESTS = 106,
    CM_SPEED1 = 111,
    CM_SPEED10 = 112,
    CM_SPEED100 = 113,
    CM_SPEED1000 = 114,
    CM_SPEEDMAXIMUM = 115,
    CM_FILEOPEN = 1001,
    CM_FILESAVE = 1002,
    CM_FILESAVEAS = 1003,
    CM_FILECLOSE = 1004,
    CM_EXPORTPICTURE = 1101,
    CM_PRINT = 1102,
    CM_EXPORTVERILOG = 1103,
    CM_PRINTPREVIEW = 1104,
    CM_EXPORTWAVEFORM = 1105,
    CM_EXPORTDIAGRAM = 1106,
    CM_ZOOMIN = 1201,
    CM_ZOOMOUT = 1202,
    CM_ZOOMACTUAL = 1203,
    CM_FITCIRCUIT = 1204,
    CM_TIMINGDIAGRAM = 1205,
    CM_EDITUNDO = 2101,
    CM_EDITREDO = 2102,
    CM_EDITCUT = 2103,
    CM_EDITCOPY = 2104,
    CM_EDITPASTE = 2105,
    CM_EDITDUPLICATE = 2106,
    CM_EDITDELETE = 2107,
    CM_EDITSELECTALL = 2108,
    CM_EDITLABEL = 2109,
    CM_HELPABOUT = 3000,
    CM_HELPEXAMPLES = 3001,
    CM_HELPUSERGUIDE = 3002,
    CM_EXIT = 24310,
    CM_TILECHILDREN = 24362,
    CM_CREATECHILD = 24366,
};

// Pictures of the tool bar.
enum ResourceId : uint16_t {
    IDB_RUNSTOP = 1,
    IDB_STEP = 2,
    IDB_RESET = 3,
    IDB_NEW = 500,
};
