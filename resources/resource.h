// Vantor's resource and command identifiers. The standard commands, strings
// and window identifiers keep the platform's numbers (platform/core/stdids.h); the
// program's own commands take numbers from 0x8000 up.
#pragma once

#include "platform/core/stdids.h"

enum : UINT {
    IDD_ABOUT_BOX = 100,
    IDR_MAINWND = 128,
    IDR_VANTOR_DOCTYPE = 129,

    // The Y command has the lower number.
    ID_SHOW_YVIEW = 32771,
    ID_SHOW_XVIEW = 32772,
};
