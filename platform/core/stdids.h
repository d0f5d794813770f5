// The platform's standard command, string and window identifiers. Programs
// use these numbers for the standard commands; their own start at 0x8000.
#pragma once

#include "platform/core/types.h"

enum : UINT {
    ID_SEPARATOR = 0,

    AFX_IDS_APP_TITLE = 0xE000,    // 57344: the application name
    AFX_IDS_IDLEMESSAGE = 0xE001,  // 57345: "Ready"

    ID_FILE_NEW = 0xE100,
    ID_FILE_OPEN = 0xE101,
    ID_FILE_CLOSE = 0xE102,
    ID_FILE_SAVE = 0xE103,
    ID_FILE_SAVE_AS = 0xE104,
    ID_FILE_PRINT = 0xE107,
    ID_FILE_MRU_FILE1 = 0xE110,
    ID_FILE_MRU_FILE16 = 0xE11F,

    ID_EDIT_CLEAR = 0xE120,
    ID_EDIT_CLEAR_ALL = 0xE121,
    ID_EDIT_COPY = 0xE122,
    ID_EDIT_CUT = 0xE123,
    ID_EDIT_FIND = 0xE124,
    ID_EDIT_PASTE = 0xE125,
    ID_EDIT_REPEAT = 0xE128,
    ID_EDIT_REPLACE = 0xE129,
    ID_EDIT_SELECT_ALL = 0xE12A,
    ID_EDIT_UNDO = 0xE12B,
    ID_EDIT_REDO = 0xE12C,

    ID_WINDOW_NEW = 0xE130,
    ID_WINDOW_ARRANGE = 0xE131,
    ID_WINDOW_CASCADE = 0xE132,
    ID_WINDOW_TILE_HORZ = 0xE133,
    ID_WINDOW_TILE_VERT = 0xE134,
    ID_WINDOW_SPLIT = 0xE135,

    ID_APP_ABOUT = 0xE140,
    ID_APP_EXIT = 0xE141,

    ID_NEXT_PANE = 0xE150,
    ID_PREV_PANE = 0xE151,

    ID_INDICATOR_EXT = 0xE700,
    ID_INDICATOR_CAPS = 0xE701,
    ID_INDICATOR_NUM = 0xE702,
    ID_INDICATOR_SCRL = 0xE703,
    ID_INDICATOR_OVR = 0xE704,
    ID_INDICATOR_REC = 0xE705,

    ID_VIEW_TOOLBAR = 0xE800,
    ID_VIEW_STATUS_BAR = 0xE801,
    AFX_IDW_TOOLBAR = 0xE800,
    AFX_IDW_STATUS_BAR = 0xE801,
    AFX_IDW_PANE_FIRST = 0xE900,

    AFX_IDM_FIRST_MDICHILD = 0xFF00,

    IDOK = 1,
    IDCANCEL = 2,
};

// System commands: what the items of a document window's system menu and the
// system's own keys stand for.
enum : UINT {
    SC_SIZE = 0xF000,
    SC_MOVE = 0xF010,
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_NEXTWINDOW = 0xF040,
    SC_PREVWINDOW = 0xF050,
    SC_CLOSE = 0xF060,
    SC_KEYMENU = 0xF100,  // the menu bar takes the keyboard (F10)
    SC_RESTORE = 0xF120,
    // The active document window's system menu opens (Alt+Minus). The system
    // asks for it as SC_KEYMENU with the character '-'; a command carries no
    // character here, so this one takes a number no other system command uses.
    SC_CHILDMENU = 0xF190,
};

// Window styles the program passes when it creates windows.
enum : DWORD {
    WS_CHILD = 0x40000000,
    WS_VISIBLE = 0x10000000,
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
    FWS_ADDTOTITLE = 0x00008000,
    CBRS_ALIGN_LEFT = 0x1000,
    CBRS_ALIGN_TOP = 0x2000,
    CBRS_ALIGN_RIGHT = 0x4000,
    CBRS_ALIGN_BOTTOM = 0x8000,
    CBRS_ALIGN_ANY = 0xF000,
    CBRS_BORDER_TOP = 0x0200,
    CBRS_BORDER_BOTTOM = 0x0800,
    CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM,
    CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP,
    CBRS_TOOLTIPS = 0x0010,
    CBRS_FLYBY = 0x0020,
    CBRS_SIZE_DYNAMIC = 0x0004,
};

// Show states.
enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_RESTORE = 9,
    SW_SHOWDEFAULT = 10,
};
