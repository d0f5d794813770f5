#include "resources/resources.h"

const char* const kVantorLegalNotice = "Copyright (C) 2026 Vantor";

namespace {

const VersionValue kVersionStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "Vantor MFC Application"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "Vantor"},
    {"LegalCopyright", kVantorLegalNotice},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Vantor.EXE"},
    {"ProductName", "Vantor Application"},
    {"ProductVersion", "1, 0, 0, 1"},
};

const VersionResource kVersion{{1, 0, 0, 1}, {1, 0, 0, 1}, kVersionStrings};

}  // namespace

const VersionResource& VantorVersion()
{
    return kVersion;
}
