// The state of the lock keys that the status bar's indicators show.
//
// On X11 it comes from the keyboard's named XKB indicators "Caps Lock", "Num
// Lock" and "Scroll Lock" on the display Qt uses, asked for once and then
// followed through XKB's events (xkbindicators.h): a reading costs no round
// trip to the server. Elsewhere (Wayland, the offscreen platform) the state is
// unknown. Tests put their own provider in place.
#pragma once

#include "platform/core/types.h"

#include <functional>
#include <optional>

enum class LockKey { Caps, Num, Scroll };

// The three keys read at one moment; nullopt where that cannot be known.
struct LockKeyStates {
    std::optional<bool> caps;
    std::optional<bool> num;
    std::optional<bool> scroll;

    std::optional<bool> Of(LockKey key) const
    {
        switch (key) {
        case LockKey::Caps:
            return caps;
        case LockKey::Num:
            return num;
        case LockKey::Scroll:
            return scroll;
        }
        return std::nullopt;
    }
};

// Whether the key is toggled on; nullopt when that cannot be known.
std::optional<bool> AfxGetLockKeyState(LockKey key);

// The key an indicator shows: ID_INDICATOR_CAPS, _NUM and _SCRL; nullopt for others.
std::optional<LockKey> AfxLockKeyOfIndicator(UINT id);

// Replaces the reader; an empty function restores the window system's.
using LockKeyStateProvider = std::function<std::optional<bool>(LockKey)>;
void AfxSetLockKeyStateProvider(LockKeyStateProvider provider);

// The keys can change with no event of Qt's to tell it (on X11, XKB's own
// events bring the news): `watcher` runs at each such change. The entry point
// has it ask for an idle pass, which updates the indicators.
void AfxSetLockKeyWatcher(void (*watcher)());
// Called by the window system's side (xkbindicators.h) as a change arrives.
void AfxLockKeysChanged();
