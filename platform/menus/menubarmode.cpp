#include "platform/menus/menubarmode.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>

void AfxToggleMenuBarKeyboardMode(QMenuBar* bar)
{
    QWidget* window = bar ? bar->window() : nullptr;
    if (!window || !bar->isVisible())
        return;
    // The bar watches its window: Alt going down reaches it there as a
    // shortcut override, and Alt coming up with no other key between toggles
    // the mode. Each is made as the window system reports it, with the
    // modifiers held before the key (a key event adds its own modifier).
    QKeyEvent down(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window, &up);
}
