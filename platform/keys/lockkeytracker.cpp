/*
 * Keeps the last indicator snapshot and its decoding into three key states; events update the
 * state in place, and a keyboard change clears the snapshot so the next reading queries again.
 */
#include "platform/keys/lockkeytracker.h"

#include <utility>

CLockKeyTracker::CLockKeyTracker(Query query) : m_query(std::move(query)) {}

void CLockKeyTracker::Ask()
{
    m_known = m_query();
    Decode();
}

void CLockKeyTracker::Decode()
{
    const auto bit = [this](LockKey key) -> std::optional<bool> {
        const int index = m_known->index[std::size_t(key)];
        // The -1 of a missing indicator, or any index past the 32 state bits, gives unknown.
        if (index < 0 || index > 31)
            return std::nullopt;
        return ((m_known->state >> index) & 1u) != 0;
    };
    m_states = {bit(LockKey::Caps), bit(LockKey::Num), bit(LockKey::Scroll)};
}

// With nothing known the event is ignored. A known sequence 10 and an event at 9 differ by -1 and
// are dropped; a known 0xFFFFFFFF and an event at 2 differ by 3 and pass.
bool CLockKeyTracker::OnIndicatorState(std::uint32_t sequence, std::uint32_t state)
{
    // Sequence numbers wrap: the signed distance tells before from after.
    if (!m_known || std::int32_t(sequence - m_known->sequence) < 0 || m_known->state == state)
        return false;
    m_known->state = state;
    Decode();
    return true;
}

void CLockKeyTracker::OnKeyboardChanged()
{
    m_known.reset();
}
