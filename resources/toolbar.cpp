/*
 * Lays out the main toolbar: ten entries including two separators, so eight buttons, each taking
 * the next 16x15 cell of bitmap 128.
 */
#include "resources/resource.h"
#include "resources/resources.h"

namespace {

constexpr UINT kMainButtons[] = {
    ID_FILE_NEW,  ID_FILE_OPEN,  ID_FILE_SAVE, ID_SEPARATOR,  ID_EDIT_CUT,
    ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_APP_ABOUT,
};

constexpr ToolBarResource kToolBars[] = {
    {IDR_MAINWND, 1, 16, 15, kMainButtons},
};

}  // namespace

std::span<const ToolBarResource> VantorToolBars()
{
    return kToolBars;
}
