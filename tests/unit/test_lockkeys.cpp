// The lock keys' state kept from XKB's events: the tracker asks the server
// only when it knows nothing, and the events are read for what they say.
#include "platform/keys/lockkeytracker.h"
#include "platform/keys/xcbxkb.h"
#include "platform/keys/xkbindicators.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <vector>

static bool operator==(const LockKeyStates& a, const LockKeyStates& b)
{
    return a.caps == b.caps && a.num == b.num && a.scroll == b.scroll;
}

static void PrintTo(const LockKeyStates& states, std::ostream* out)
{
    const auto show = [](std::optional<bool> state) { return !state ? "unknown" : *state ? "on" : "off"; };
    *out << "caps " << show(states.caps) << ", num " << show(states.num) << ", scroll " << show(states.scroll);
}

namespace {

// Xvfb's keyboard: Caps Lock at index 0, Num Lock at 1, Scroll Lock at 2.
constexpr std::uint32_t kCaps = 1u << 0;
constexpr std::uint32_t kNum = 1u << 1;
constexpr std::uint32_t kScroll = 1u << 2;

// A keyboard that answers queries and counts them: each query is a round trip
// to the X server.
struct Keyboard {
    IndicatorSnapshot now{{0, 1, 2}, 0, 100};
    int queries = 0;

    CLockKeyTracker Tracker()
    {
        return CLockKeyTracker([this] {
            ++queries;
            return now;
        });
    }
};

LockKeyStates States(std::optional<bool> caps, std::optional<bool> num, std::optional<bool> scroll)
{
    return {caps, num, scroll};
}

// The idle pass used to ask the X server for the indicators on every pass,
// several times per keystroke: now only the first reading asks, and the
// server's events keep the state.
TEST(LockKeyTracker, AsksOnceThenFollowsTheServersEvents)
{
    Keyboard keyboard;
    keyboard.now.state = kNum;
    CLockKeyTracker tracker = keyboard.Tracker();
    EXPECT_EQ(keyboard.queries, 0) << "nothing is asked before the first reading";
    for (int pass = 0; pass < 5; ++pass)
        EXPECT_EQ(tracker.States(), States(false, true, false));
    EXPECT_EQ(keyboard.queries, 1);

    EXPECT_TRUE(tracker.OnIndicatorState(101, kCaps | kNum | kScroll));
    EXPECT_EQ(tracker.States(), States(true, true, true));
    EXPECT_TRUE(tracker.OnIndicatorState(101, kScroll));
    EXPECT_EQ(tracker.States(), States(false, false, true));
    EXPECT_FALSE(tracker.OnIndicatorState(102, kScroll)) << "nothing changed";
    EXPECT_EQ(keyboard.queries, 1);
}

TEST(LockKeyTracker, EventsOlderThanTheQueryAreDroppedTable)
{
    struct Row {
        const char* name;
        std::uint32_t queriedAt;
        std::uint32_t eventAfter;
        bool applied;
    };
    const std::vector<Row> rows = {
        {"sent before the state was read", 100, 99, false},
        {"sent after the request that read it", 100, 100, true},
        {"sent later", 100, 5000, true},
        {"sequence wrapped past zero since", 0xfffffff0u, 3, true},
        {"sent before a read just past the wrap", 2, 0xfffffffeu, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Keyboard keyboard;
        keyboard.now.sequence = row.queriedAt;
        CLockKeyTracker tracker = keyboard.Tracker();
        tracker.States();
        EXPECT_EQ(tracker.OnIndicatorState(row.eventAfter, kCaps), row.applied);
        EXPECT_EQ(tracker.States().caps, std::optional<bool>(row.applied));
    }
}

TEST(LockKeyTracker, AnEventBeforeTheFirstReadingIsNotTakenForTheState)
{
    Keyboard keyboard;
    keyboard.now.state = kNum;
    CLockKeyTracker tracker = keyboard.Tracker();
    EXPECT_FALSE(tracker.OnIndicatorState(500, kCaps));
    EXPECT_EQ(tracker.States(), States(false, true, false));
}

// A new keymap may put the indicators elsewhere: the next reading looks again,
// and only that one.
TEST(LockKeyTracker, AChangedKeyboardIsLookedAtAgain)
{
    Keyboard keyboard;
    keyboard.now.state = kCaps;
    CLockKeyTracker tracker = keyboard.Tracker();
    EXPECT_EQ(tracker.States(), States(true, false, false));

    keyboard.now = {{3, -1, 0}, 1u << 3, 200};
    tracker.OnKeyboardChanged();
    EXPECT_EQ(keyboard.queries, 1) << "looked again before anyone read";
    EXPECT_EQ(tracker.States(), States(true, std::nullopt, false));
    EXPECT_EQ(tracker.States(), States(true, std::nullopt, false));
    EXPECT_EQ(keyboard.queries, 2);
}

// No XKB, or no indicator of these names: unknown, and not asked again.
TEST(LockKeyTracker, AKeyboardWithoutTheNamedIndicatorsIsAskedOnce)
{
    Keyboard keyboard;
    keyboard.now = {};
    CLockKeyTracker tracker = keyboard.Tracker();
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(tracker.States(), States(std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(keyboard.queries, 1);
}

// An event as xcb hands it over: the 32 bytes from the wire, then the full
// sequence number xcb adds.
template <typename Event>
xcb_generic_event_t Wire(const Event& event, std::uint32_t fullSequence)
{
    static_assert(sizeof(Event) == 32);
    xcb_generic_event_t wire{};
    std::memcpy(&wire, &event, sizeof event);
    wire.full_sequence = fullSequence;
    return wire;
}

TEST(XkbIndicatorEvents, ReadsWhatEachEventSaysTable)
{
    constexpr std::uint8_t kXkbBase = 85;
    using Kind = XkbIndicatorEvent::Kind;

    xcb_xkb_indicator_state_notify_event_t indicators{};
    indicators.response_type = kXkbBase;
    indicators.xkbType = XCB_XKB_INDICATOR_STATE_NOTIFY;
    indicators.state = kCaps | kScroll;
    xcb_xkb_indicator_state_notify_event_t sent = indicators;
    sent.response_type |= 0x80;
    xcb_xkb_indicator_state_notify_event_t otherExtension = indicators;
    otherExtension.response_type = kXkbBase + 1;
    xcb_xkb_state_notify_event_t modifiers{};
    modifiers.response_type = kXkbBase;
    modifiers.xkbType = XCB_XKB_STATE_NOTIFY;
    xcb_xkb_names_notify_event_t renamed{};
    renamed.response_type = kXkbBase;
    renamed.xkbType = XCB_XKB_NAMES_NOTIFY;
    renamed.changed = XCB_XKB_NAME_DETAIL_INDICATOR_NAMES;
    xcb_xkb_names_notify_event_t groupsRenamed = renamed;
    groupsRenamed.changed = XCB_XKB_NAME_DETAIL_GROUP_NAMES;
    xcb_xkb_new_keyboard_notify_event_t newKeyboard{};
    newKeyboard.response_type = kXkbBase;
    newKeyboard.xkbType = XCB_XKB_NEW_KEYBOARD_NOTIFY;
    xcb_key_press_event_t key{};
    key.response_type = XCB_KEY_PRESS;

    struct Row {
        const char* name;
        xcb_generic_event_t event;
        Kind kind;
        std::uint32_t state;
    };
    const std::vector<Row> rows = {
        {"indicator state", Wire(indicators, 70000), Kind::State, kCaps | kScroll},
        {"indicator state another client sent", Wire(sent, 70000), Kind::State, kCaps | kScroll},
        {"another extension's event of that number", Wire(otherExtension, 70000), Kind::Other, 0},
        {"modifier state", Wire(modifiers, 70000), Kind::Other, 0},
        {"indicators renamed", Wire(renamed, 70000), Kind::KeyboardChanged, 0},
        {"groups renamed", Wire(groupsRenamed, 70000), Kind::Other, 0},
        {"new keyboard", Wire(newKeyboard, 70000), Kind::KeyboardChanged, 0},
        {"key press", Wire(key, 70000), Kind::Other, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const XkbIndicatorEvent read = AfxReadXkbIndicatorEvent(&row.event, kXkbBase);
        EXPECT_EQ(read.kind, row.kind);
        if (row.kind != Kind::Other) {
            EXPECT_EQ(read.sequence, 70000u) << "the full sequence, not the wire's 16 bits";
        }
        EXPECT_EQ(read.state, row.state);
    }
}

}  // namespace
