// The platform's own string table (numbers 61184 and up): system-command
// prompts, file dialog titles, document messages and file-error texts.
#pragma once

#include "platform/core/resourceset.h"

#include <span>

// Identifiers of the platform strings the platform itself uses.
enum : UINT {
    AFX_IDS_SCFIRST = 61184,
    AFX_IDS_MDICHILD = 61215,
    AFX_IDS_OPENFILE = 61440,
    AFX_IDS_SAVEFILE = 61441,
    AFX_IDS_ALLFILTER = 61442,
    AFX_IDP_INVALID_FILENAME = 61696,
    AFX_IDP_FAILED_TO_OPEN_DOC = 61697,
    AFX_IDP_FAILED_TO_SAVE_DOC = 61698,
    AFX_IDP_FAILED_TO_CREATE_DOC = 61700,
    AFX_IDP_UNREG_DONE = 61707,
    AFX_IDP_UNREG_FAILURE = 61708,
    AFX_IDP_FILE_NONE = 61856,
    AFX_IDP_FILE_GENERIC = 61857,
    AFX_IDP_FILE_NOT_FOUND = 61858,
    AFX_IDP_FILE_BAD_PATH = 61859,
    AFX_IDP_FILE_TOO_MANY_OPEN = 61860,
    AFX_IDP_FILE_ACCESS_DENIED = 61861,
    AFX_IDP_FILE_INVALID_FILE = 61862,
    AFX_IDP_FILE_REMOVE_CURRENT = 61863,
    AFX_IDP_FILE_DIR_FULL = 61864,
    AFX_IDP_FILE_BAD_SEEK = 61865,
    AFX_IDP_FILE_HARD_IO = 61866,
    AFX_IDP_FILE_SHARING = 61867,
    AFX_IDP_FILE_LOCKING = 61868,
    AFX_IDP_FILE_DISKFULL = 61869,
    AFX_IDP_FILE_EOF = 61870,
};

std::span<const StringResource> AfxPlatformStrings();
