/*
 * Turns key presses into command numbers: a Qt key code becomes a virtual-key code, and the stroke
 * of that code and its modifiers is looked up in an accelerator table.
 */
#include "platform/keys/accel.h"

#include "platform/core/virtualkeys.h"

#include <Qt>

std::optional<UINT> AfxTranslateAccelerator(std::span<const AccelResource> table, const KeyStroke& key)
{
    // Code 0 is what AfxVirtualKeyFromQtKey gives keys it cannot name, so it never matches an
    // entry.
    if (key.vk == 0)
        return std::nullopt;
    for (const AccelResource& entry : table) {
        if (!(entry.flags & FVIRTKEY) || entry.key != key.vk)
            continue;
        // Each modifier must be set in the entry exactly when it is held: Ctrl+Shift+S does not
        // match an entry for Ctrl+S.
        if (bool(entry.flags & FSHIFT) == key.shift && bool(entry.flags & FCONTROL) == key.ctrl &&
            bool(entry.flags & FALT) == key.alt)
            return entry.command;
    }
    return std::nullopt;
}

std::uint16_t AfxVirtualKeyFromQtKey(int qtKey)
{
    // Letters and digits pass through as their own codes; F-keys are offset from VK_F1, so F3
    // gives VK_F1 + 2.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return std::uint16_t(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return std::uint16_t(VK_F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Backtab is Qt's name for Shift+Tab; it maps to Tab, and the shift still travels in the
    // stroke.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Minus:
        return VK_OEM_MINUS;
    default:
        return 0;
    }
}
