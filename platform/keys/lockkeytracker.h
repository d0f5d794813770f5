// CLockKeyTracker: the lock keys' state as the X server last told it, asked
// for once and then kept up to date from the server's own events, so that
// reading it costs no round trip.
//
// The X side (xkbindicators.cpp) gives it a query, which looks at the keyboard
// (where the named indicators sit and how all indicators stand), and feeds it
// XKB's events: the indicators' new state, and word that the keyboard or its
// indicator names changed, after which the next reading asks again.
#pragma once

#include "platform/keys/keystate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// One look at the keyboard.
struct IndicatorSnapshot {
    // Where each key's named indicator sits in the state (by LockKey); -1 when
    // the keyboard has none of that name.
    std::array<int, 3> index = {-1, -1, -1};
    // One bit per indicator, lit or not.
    std::uint32_t state = 0;
    // The request that read the state: events the server sent before it
    // handled that request are older than the state.
    std::uint32_t sequence = 0;
};

class CLockKeyTracker {
public:
    using Query = std::function<IndicatorSnapshot()>;
    explicit CLockKeyTracker(Query query);

    // The three keys as last known: the query runs only when nothing is known
    // yet or the keyboard changed since.
    const LockKeyStates& States()
    {
        if (!m_known)
            Ask();
        return m_states;
    }

    // The server's event: the indicators now stand as `state`, sent after it
    // had handled request `sequence`. One older than the last query is
    // dropped. True when the known state changed.
    bool OnIndicatorState(std::uint32_t sequence, std::uint32_t state);
    // The keyboard was replaced or its indicators renamed: look again.
    void OnKeyboardChanged();

private:
    void Ask();
    void Decode();

    Query m_query;
    std::optional<IndicatorSnapshot> m_known;
    // m_known's state read for the three keys: every idle pass reads it.
    LockKeyStates m_states;
};
