/*
 * Maps Qt key codes to virtual-key codes and looks a key stroke up in an accelerator table of the
 * same numbering. AfxTranslateAccelerator compares the stroke's code and modifiers with each
 * entry. AfxVirtualKeyFromQtKey uses 0 for a key it cannot map, and the lookup turns that code
 * away.
 */
#include "platform/windows/accel.h"

#include <Qt>

std::optional<UINT> AfxTranslateAccelerator(std::span<const AccelResource> table, const KeyStroke& key)
{
    // 0 is the code AfxVirtualKeyFromQtKey gives an unmapped key, so such a stroke matches
    // nothing, not even an entry whose key is 0.
    if (key.vk == 0)
        return std::nullopt;
    for (const AccelResource& entry : table) {
        if (!(entry.flags & FVIRTKEY) || entry.key != key.vk)
            continue;
        // All three modifiers must match exactly, so an entry with FCONTROL alone does not fire
        // for Ctrl+Shift. The first matching entry wins, so the table's order settles duplicates.
        if (bool(entry.flags & FSHIFT) == key.shift && bool(entry.flags & FCONTROL) == key.ctrl &&
            bool(entry.flags & FALT) == key.alt)
            return entry.command;
    }
    return std::nullopt;
}

std::uint16_t AfxVirtualKeyFromQtKey(int qtKey)
{
    // Qt's letter and digit codes equal their ASCII values, which are also their virtual-key
    // codes, so they pass through unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return std::uint16_t(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return std::uint16_t(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
    }
}
