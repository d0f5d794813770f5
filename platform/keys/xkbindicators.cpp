#include "platform/keys/xkbindicators.h"

#include "platform/keys/lockkeytracker.h"
#include "platform/keys/xcbxkb.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr std::array<const char*, 3> kIndicatorNames = {"Caps Lock", "Num Lock", "Scroll Lock"};

// Every request goes out before the first reply is awaited: one round trip.
IndicatorSnapshot QueryIndicators(xcb_connection_t* connection)
{
    IndicatorSnapshot snapshot;
    // Only these two event kinds change; Qt's own XKB selections stay.
    const std::uint16_t events = XCB_XKB_EVENT_TYPE_INDICATOR_STATE_NOTIFY | XCB_XKB_EVENT_TYPE_NAMES_NOTIFY;
    xcb_xkb_select_events(connection, XCB_XKB_ID_USE_CORE_KBD, events, 0, events, 0, 0, nullptr);
    std::array<xcb_intern_atom_cookie_t, 3> atomCookies{};
    for (std::size_t i = 0; i < kIndicatorNames.size(); ++i)
        atomCookies[i] =
            xcb_intern_atom(connection, 1, std::uint16_t(std::strlen(kIndicatorNames[i])), kIndicatorNames[i]);
    const xcb_xkb_get_names_cookie_t namesCookie =
        xcb_xkb_get_names(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_NAME_DETAIL_INDICATOR_NAMES);
    const xcb_xkb_get_indicator_state_cookie_t stateCookie =
        xcb_xkb_get_indicator_state(connection, XCB_XKB_ID_USE_CORE_KBD);
    snapshot.sequence = stateCookie.sequence;

    std::array<xcb_atom_t, 3> atoms{};
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, atomCookies[i], nullptr), &std::free);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    std::unique_ptr<xcb_xkb_get_names_reply_t, decltype(&std::free)> names(
        xcb_xkb_get_names_reply(connection, namesCookie, nullptr), &std::free);
    std::unique_ptr<xcb_xkb_get_indicator_state_reply_t, decltype(&std::free)> state(
        xcb_xkb_get_indicator_state_reply(connection, stateCookie, nullptr), &std::free);
    if (!names || !state)
        return snapshot;
    snapshot.state = state->state;

    // The reply names the indicators that have a name, in index order.
    xcb_xkb_get_names_value_list_t list{};
    xcb_xkb_get_names_value_list_unpack(xcb_xkb_get_names_value_list(names.get()), names->nTypes, names->indicators,
                                        names->virtualMods, names->groupNames, names->nKeys, names->nKeyAliases,
                                        names->nRadioGroups, names->which, &list);
    if (!(names->which & XCB_XKB_NAME_DETAIL_INDICATOR_NAMES) || !list.indicatorNames)
        return snapshot;
    int named = 0;
    for (int index = 0; index < 32; ++index) {
        if (!(names->indicators & (1u << index)))
            continue;
        const xcb_atom_t name = list.indicatorNames[named++];
        for (std::size_t key = 0; key < atoms.size(); ++key) {
            if (atoms[key] != XCB_ATOM_NONE && name == atoms[key])
                snapshot.index[key] = index;
        }
    }
    return snapshot;
}

// Hands XKB's events on Qt's connection to the tracker, and lets every event
// go on to Qt.
class XkbEventFilter : public QAbstractNativeEventFilter {
public:
    XkbEventFilter(xcb_connection_t* connection, std::uint8_t firstEvent)
        : m_firstEvent(firstEvent), m_tracker([connection] { return QueryIndicators(connection); })
    {
    }

    CLockKeyTracker& Tracker() { return m_tracker; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const XkbIndicatorEvent event = AfxReadXkbIndicatorEvent(message, m_firstEvent);
        // Qt delivers no event of its own for these: the watcher is told.
        if (event.kind == XkbIndicatorEvent::Kind::State) {
            if (m_tracker.OnIndicatorState(event.sequence, event.state))
                AfxLockKeysChanged();
        } else if (event.kind == XkbIndicatorEvent::Kind::KeyboardChanged) {
            m_tracker.OnKeyboardChanged();
            AfxLockKeysChanged();
        }
        return false;
    }

private:
    std::uint8_t m_firstEvent;
    CLockKeyTracker m_tracker;
};

// The filter of the connection Qt uses, null where there is no X11 or no XKB;
// looked for once per application object and forgotten with it. Every idle
// pass reads the keys through it.
std::unique_ptr<XkbEventFilter> g_filter;
bool g_lookedFor = false;

void LookForFilter()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    g_lookedFor = true;
    QObject::connect(app, &QObject::destroyed, [] {
        g_filter.reset();
        g_lookedFor = false;
    });
    xcb_connection_t* connection = nullptr;
#if QT_CONFIG(xcb)
    if (auto* guiApp = qGuiApp) {
        if (auto* x11 = guiApp->nativeInterface<QNativeInterface::QX11Application>())
            connection = x11->connection();
    }
#endif
    if (!connection)
        return;
    // Qt has asked the server about XKB already: this is no round trip.
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!xkb || !xkb->present)
        return;
    g_filter = std::make_unique<XkbEventFilter>(connection, xkb->first_event);
    app->installNativeEventFilter(g_filter.get());
}

}  // namespace

std::optional<bool> AfxX11LockKeyState(LockKey key)
{
    if (!g_lookedFor)
        LookForFilter();
    return g_filter ? g_filter->Tracker().States().Of(key) : std::nullopt;
}

XkbIndicatorEvent AfxReadXkbIndicatorEvent(const void* message, std::uint8_t xkbFirstEvent)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event another client sent.
    if ((event->response_type & 0x7f) != xkbFirstEvent)
        return {};
    // Every XKB event carries its kind in the second byte.
    switch (event->pad0) {
    case XCB_XKB_INDICATOR_STATE_NOTIFY: {
        const auto* state = static_cast<const xcb_xkb_indicator_state_notify_event_t*>(message);
        return {XkbIndicatorEvent::Kind::State, event->full_sequence, state->state};
    }
    case XCB_XKB_NAMES_NOTIFY: {
        const auto* names = static_cast<const xcb_xkb_names_notify_event_t*>(message);
        if (names->changed & XCB_XKB_NAME_DETAIL_INDICATOR_NAMES)
            return {XkbIndicatorEvent::Kind::KeyboardChanged, event->full_sequence, 0};
        return {};
    }
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
        return {XkbIndicatorEvent::Kind::KeyboardChanged, event->full_sequence, 0};
    default:
        return {};
    }
}
