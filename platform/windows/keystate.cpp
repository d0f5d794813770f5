/*
 * Reports whether Caps, Num and Scroll Lock are on, from an installed provider or else from the X
 * keyboard's named indicators through XKB. Each answer is optional: empty when it cannot be read.
 * While any CLockKeyReading is alive, queries share one reading of all three keys; otherwise each
 * query reads afresh. AfxLockKeyOfIndicator maps the status bar's indicator identifiers to their
 * keys.
 */
#include "platform/windows/keystate.h"

#include "platform/core/stdids.h"

#include <QGuiApplication>

#include <array>

// Xlib's headers define macros (None, Bool, Status) that clash with Qt's, so
// they come last.
#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#endif

namespace {

LockKeyStateProvider& Provider()
{
    // Replaced by AfxSetLockKeyStateProvider; while it is empty, ReadAll falls back to X11.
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
    // Null when there is no application or it does not run on X11, which makes ReadX11 report
    // nothing.
    return x11 ? x11->display() : nullptr;
}

// Where each key's indicator sits in the keyboard's indicator state; -1 when
// the keyboard has no indicator of that name.
struct IndicatorIndices {
    Display* display = nullptr;
    std::array<int, 3> of = {-1, -1, -1};
};

IndicatorIndices LookUpIndicators(Display* display)
{
    IndicatorIndices indices;
    indices.display = display;
    char caps[] = "Caps Lock";
    char num[] = "Num Lock";
    char scroll[] = "Scroll Lock";
    char* names[] = {caps, num, scroll};
    Atom atoms[3] = {};
    XInternAtoms(display, names, 3, False, atoms);
    for (const LockKey key : {LockKey::Caps, LockKey::Num, LockKey::Scroll}) {
        // The names are listed in Caps, Num, Scroll order and each key's value is used as a
        // position in that list.
        const Atom atom = atoms[int(key)];
        int index = -1;
        if (atom && XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr) && index >= 0 &&
            index < XkbNumIndicators)
            indices.of[std::size_t(key)] = index;
    }
    return indices;
}

LockKeyStates ReadX11()
{
    Display* display = QtDisplay();
    if (!display)
        return {};
    // The indices are cached for one display and looked up again only when the display changes.
    static IndicatorIndices indices;
    if (indices.display != display)
        indices = LookUpIndicators(display);
    // With no indicator found, the server is not asked.
    if (indices.of == std::array<int, 3>{-1, -1, -1})
        return {};  // nothing to ask the server
    unsigned int state = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success)
        return {};
    const auto bit = [&](LockKey key) -> std::optional<bool> {
        const int index = indices.of[std::size_t(key)];
        if (index < 0)
            return std::nullopt;
        // With index 1 and state 0b10: (2 >> 1) & 1 is 1, so true.
        return ((state >> index) & 1u) != 0;
    };
    return {bit(LockKey::Caps), bit(LockKey::Num), bit(LockKey::Scroll)};
}
#else
LockKeyStates ReadX11()
{
    return {};
}
#endif

}  // namespace

std::optional<bool> LockKeyStates::Of(LockKey key) const
{
    switch (key) {
    case LockKey::Caps:
        return caps;
    case LockKey::Num:
        return num;
    case LockKey::Scroll:
        return scroll;
    }
    // Reached only for a value outside the enum's three keys.
    return std::nullopt;
}

namespace {

// All three keys in one reading (one round trip to the X server).
LockKeyStates ReadAll()
{
    if (const LockKeyStateProvider& provider = Provider())
        return {provider(LockKey::Caps), provider(LockKey::Num), provider(LockKey::Scroll)};
    return ReadX11();
}

}  // namespace

namespace {

// The number of live CLockKeyReading objects; when the last one ends, the shared reading is
// dropped so the next scope reads afresh.
int g_readingsAlive = 0;
std::optional<LockKeyStates> g_sharedReading;

}  // namespace

CLockKeyReading::CLockKeyReading()
{
    ++g_readingsAlive;
}

CLockKeyReading::~CLockKeyReading()
{
    if (--g_readingsAlive == 0)
        g_sharedReading.reset();
}

std::optional<bool> AfxGetLockKeyState(LockKey key)
{
    if (g_readingsAlive == 0)
        return ReadAll().Of(key);
    if (!g_sharedReading)
        g_sharedReading = ReadAll();
    return g_sharedReading->Of(key);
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
        // Any other identifier is not a lock key.
        return std::nullopt;
    }
}

void AfxSetLockKeyStateProvider(LockKeyStateProvider provider)
{
    Provider() = std::move(provider);
}
