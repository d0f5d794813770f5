/*
 * Answers whether a lock key is on. A provider function, when one is set, answers every query;
 * otherwise the key's named XKB indicator is read from the display Qt uses, and without X11 the
 * state is unknown. The provider lives in one function-local static, so setting and reading share
 * it. Status-bar indicator ids map onto the three keys.
 */
#include "platform/keystate.h"

#include "platform/stdids.h"

#include <QGuiApplication>

// Xlib's headers define macros (None, Bool, Status) that clash with Qt's, so
// they come last.
#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#endif

namespace {

LockKeyStateProvider& Provider()
{
    static LockKeyStateProvider provider;
    return provider;
}

#if QT_CONFIG(xcb)
Display* QtDisplay()
{
    auto* app = qGuiApp;
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

const char* IndicatorName(LockKey key)
{
    switch (key) {
    case LockKey::Caps:
        return "Caps Lock";
    case LockKey::Num:
        return "Num Lock";
    case LockKey::Scroll:
        return "Scroll Lock";
    }
    return "";
}

std::optional<bool> ReadX11(LockKey key)
{
    Display* display = QtDisplay();
    if (!display)
        return std::nullopt;
    // The names are interned once per display; each reading is one round trip.
    static Display* atomsDisplay = nullptr;
    static Atom atoms[3] = {};
    // The names are interned again whenever Qt's display is a different one from last time.
    if (atomsDisplay != display) {
        for (LockKey k : {LockKey::Caps, LockKey::Num, LockKey::Scroll})
            atoms[int(k)] = XInternAtom(display, IndicatorName(k), False);
        atomsDisplay = display;
    }
    Bool on = False;
    // A zero atom or a failed indicator query leaves the state unknown rather than off.
    if (!atoms[int(key)] || !XkbGetNamedIndicator(display, atoms[int(key)], nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != False;
}
#else
std::optional<bool> ReadX11(LockKey)
{
    return std::nullopt;
}
#endif

}  // namespace

std::optional<bool> AfxGetLockKeyState(LockKey key)
{
    // An empty std::function tests false, so the X11 reading takes over; this is how setting an
    // empty provider restores it.
    if (const LockKeyStateProvider& provider = Provider())
        return provider(key);
    return ReadX11(key);
}

std::optional<LockKey> AfxLockKeyOfIndicator(UINT id)
{
    switch (id) {
    case ID_INDICATOR_CAPS:
        return LockKey::Caps;
    case ID_INDICATOR_NUM:
        return LockKey::Num;
    case ID_INDICATOR_SCRL:
        return LockKey::Scroll;
    default:
        return std::nullopt;
    }
}

void AfxSetLockKeyStateProvider(LockKeyStateProvider provider)
{
    Provider() = std::move(provider);
}
