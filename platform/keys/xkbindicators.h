// The lock keys on X11: XKB's named indicators "Caps Lock", "Num Lock" and
// "Scroll Lock" on the connection Qt uses.
//
// The first reading selects XKB's indicator-state and names events on that
// connection, looks the names up and reads the state (one round trip); from
// then on Qt's native event filter hands each event to a CLockKeyTracker, and
// readings ask the server nothing until the keyboard changes.
#pragma once

#include "platform/keys/keystate.h"

#include <cstdint>
#include <optional>

// The key as the server last told; unknown when Qt does not run on X11 or the
// server has no XKB.
std::optional<bool> AfxX11LockKeyState(LockKey key);

// What an X event says about the indicators.
struct XkbIndicatorEvent {
    enum class Kind {
        Other,            // nothing
        State,            // the indicators now stand as `state`
        KeyboardChanged,  // a new keyboard, or indicators renamed
    };
    Kind kind = Kind::Other;
    std::uint32_t sequence = 0;  // the last request the server had handled
    std::uint32_t state = 0;
};

// Reads an event as Qt's native event filter gets it (an xcb_generic_event_t);
// `xkbFirstEvent` is the XKB extension's event number on that connection.
XkbIndicatorEvent AfxReadXkbIndicatorEvent(const void* event, std::uint8_t xkbFirstEvent);
