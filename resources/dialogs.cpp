/*
 * Describes the about box as rows of items under one dialog entry, placed in dialog units. The
 * style words are passed through as given.
 */
#include "resources/resource.h"
#include "resources/resources.h"

namespace {

// The icon row takes its picture from resource IDR_MAINWND. Only the OK button has a real id; the
// other rows use -1.
const DialogItemResource kAboutItems[] = {
    {DialogItemResource::Icon, -1, nullptr, IDR_MAINWND, 11, 17, 20, 20, 0x50000003},
    {DialogItemResource::Static, -1, "Vantor Version 1.0", 0, 40, 10, 119, 8, 0x50020080},
    {DialogItemResource::Static, -1, kVantorLegalNotice, 0, 40, 25, 119, 8, 0x50020000},
    {DialogItemResource::Button, IDOK, "OK", 0, 178, 7, 32, 14, 0x50030001},
};

const DialogResource kDialogs[] = {
    {IDD_ABOUT_BOX, 0, 0, 217, 55, "About Vantor", "MS Sans Serif", 8, 0x80C800C0, kAboutItems},
};

}  // namespace

std::span<const DialogResource> VantorDialogs()
{
    return kDialogs;
}
