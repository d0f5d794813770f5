/*
 * Builds the version block from the build's four version numbers. They appear as text for
 * FileVersion and ProductVersion, and as 16-bit parts for the fixed file and product versions,
 * which both get the same four.
 */
#include "resources/resources.h"

// Shared by the about box's notice line and by LegalCopyright.
const char* const kVantorLegalNotice = "Copyright (C) 2026 Vantor";

namespace {

// The numbers come from the build's project version, which also versions the
// package and the desktop metadata.
#define VANTOR_TEXT(x) #x
// Stringizing takes two steps so that a version macro expands to its number before # turns it into
// text; a single step would give the macro's name instead.
#define VANTOR_NUMBER(x) VANTOR_TEXT(x)
// "1, 0, 0, 1"
constexpr const char* kVersionText = VANTOR_NUMBER(VANTOR_VERSION_MAJOR) ", " VANTOR_NUMBER(
    VANTOR_VERSION_MINOR) ", " VANTOR_NUMBER(VANTOR_VERSION_PATCH) ", " VANTOR_NUMBER(VANTOR_VERSION_TWEAK);

const VersionValue kVersionStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "Vantor MFC Application"},
    {"FileVersion", kVersionText},
    {"InternalName", "Vantor"},
    {"LegalCopyright", kVantorLegalNotice},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Vantor.EXE"},
    {"ProductName", "Vantor Application"},
    {"ProductVersion", kVersionText},
};

constexpr std::uint16_t kMajor = VANTOR_VERSION_MAJOR, kMinor = VANTOR_VERSION_MINOR, kPatch = VANTOR_VERSION_PATCH,
                        kTweak = VANTOR_VERSION_TWEAK;
const VersionResource kVersion{{kMajor, kMinor, kPatch, kTweak}, {kMajor, kMinor, kPatch, kTweak}, kVersionStrings};

}  // namespace

const VersionResource& VantorVersion()
{
    return kVersion;
}
