/*
 * Binds key chords to command ids for the main window's resource id. Each row holds its flags, a
 * key and the command it sends, and VantorAccelerators hands out the one-table list.
 */
#include "platform/core/virtualkeys.h"
#include "resources/resource.h"
#include "resources/resources.h"

namespace {

// Undo, cut, copy and paste each have two chords here. F6 and Shift+F6 differ only by FSHIFT.
// FLASTENTRY is set on the final row only.
constexpr AccelResource kMainAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
    {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
    {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
    {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {FVIRTKEY | FSHIFT | FLASTENTRY, VK_F6, ID_PREV_PANE},
};

constexpr AcceleratorResource kAccelerators[] = {
    {IDR_MAINWND, kMainAccelerators},
};

}  // namespace

std::span<const AcceleratorResource> VantorAccelerators()
{
    return kAccelerators;
}
