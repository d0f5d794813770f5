// The state of the lock keys that the status bar's indicators show.
//
// On X11 it is read from the keyboard's named XKB indicators "Caps Lock",
// "Num Lock" and "Scroll Lock" on the display Qt uses; elsewhere (Wayland, the
// offscreen platform) it is unknown. Tests put their own provider in place.
#pragma once

#include "platform/types.h"

#include <functional>
#include <optional>

enum class LockKey { Caps, Num, Scroll };

// Whether the key is toggled on; nullopt when that cannot be known.
std::optional<bool> AfxGetLockKeyState(LockKey key);

// The key an indicator shows: ID_INDICATOR_CAPS, _NUM and _SCRL; nullopt for others.
std::optional<LockKey> AfxLockKeyOfIndicator(UINT id);

// Replaces the reader; an empty function restores the window system's.
using LockKeyStateProvider = std::function<std::optional<bool>(LockKey)>;
void AfxSetLockKeyStateProvider(LockKeyStateProvider provider);
