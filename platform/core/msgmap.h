// Message maps: one static table per class, chained to its base class's table.
//
// A class lists its entries in a static CMessageMap and returns it from
// GetMessageMap. Handlers are bound by builder functions that check the member
// function's signature at compile time:
//
//     const CMessageMap CMyApp::messageMap{&CWinApp::messageMap, {
//         Command<&CMyApp::ShowAboutBox>(ID_APP_ABOUT),
//         Command<&CWinApp::OnFileNew>(ID_FILE_NEW),
//     }};
//
// The first entry that names a command, searching the class's own table first
// and then its bases' in turn, handles it.
#pragma once

#include "platform/core/types.h"

#include <initializer_list>
#include <type_traits>

class CCmdTarget;
class CCmdUI;
struct CREATESTRUCT;

enum class MessageKind {
    Command,  // a menu item, key or toolbar button was chosen
    Update,   // the command's item is about to be shown: enable it, check it
    Create,   // the window is being created
};

struct MessageMapEntry {
    MessageKind kind;
    UINT first;
    UINT last;
    // Calls the bound member function on `target`; returns 0 when a command
    // handler with a result declined the command, so routing goes on.
    LRESULT (*thunk)(CCmdTarget* target, UINT id, void* arg);

    bool Matches(MessageKind k, UINT id) const { return kind == k && first <= id && id <= last; }
};

struct CMessageMap {
    const CMessageMap* base;
    std::initializer_list<MessageMapEntry> entries;

    // The first entry for (kind, id) in this table or its bases'.
    const MessageMapEntry* Find(MessageKind kind, UINT id) const;
};

namespace msgmap_detail {
template <class F>
struct MemberOf;
template <class T, class R, class... Args>
struct MemberOf<R (T::*)(Args...)> {
    using Class = T;
};
template <auto Handler>
using ClassOf = typename MemberOf<decltype(Handler)>::Class;
}  // namespace msgmap_detail

// void Handler() for one command.
template <auto Handler>
constexpr MessageMapEntry Command(UINT id)
{
    using T = msgmap_detail::ClassOf<Handler>;
    static_assert(std::is_same_v<decltype(Handler), void (T::*)()>, "a command handler takes and returns nothing");
    return {MessageKind::Command, id, id, [](CCmdTarget* t, UINT, void*) -> LRESULT {
                (static_cast<T*>(t)->*Handler)();
                return 1;
            }};
}

// bool Handler(UINT id) for a range of commands; false passes the command on.
template <auto Handler>
constexpr MessageMapEntry CommandRange(UINT first, UINT last)
{
    using T = msgmap_detail::ClassOf<Handler>;
    static_assert(std::is_same_v<decltype(Handler), bool (T::*)(UINT)>,
                  "a range handler takes the command and returns whether it handled it");
    return {MessageKind::Command, first, last,
            [](CCmdTarget* t, UINT id, void*) -> LRESULT { return (static_cast<T*>(t)->*Handler)(id) ? 1 : 0; }};
}

// void Handler(CCmdUI*) for the update of a range of commands.
template <auto Handler>
constexpr MessageMapEntry UpdateCommandRange(UINT first, UINT last)
{
    using T = msgmap_detail::ClassOf<Handler>;
    static_assert(std::is_same_v<decltype(Handler), void (T::*)(CCmdUI*)>, "an update handler takes the CCmdUI");
    return {MessageKind::Update, first, last, [](CCmdTarget* t, UINT, void* arg) -> LRESULT {
                (static_cast<T*>(t)->*Handler)(static_cast<CCmdUI*>(arg));
                return 1;
            }};
}

// void Handler(CCmdUI*) for one command's update.
template <auto Handler>
constexpr MessageMapEntry UpdateCommand(UINT id)
{
    return UpdateCommandRange<Handler>(id, id);
}

// int Handler(CREATESTRUCT*) for the creation of the window: 0 goes on, -1 fails it.
template <auto Handler>
constexpr MessageMapEntry CreateMessage()
{
    using T = msgmap_detail::ClassOf<Handler>;
    static_assert(std::is_same_v<decltype(Handler), int (T::*)(CREATESTRUCT*)>,
                  "a creation handler takes the creation parameters and returns 0 or -1");
    return {MessageKind::Create, 0, 0, [](CCmdTarget* t, UINT, void* arg) -> LRESULT {
                return (static_cast<T*>(t)->*Handler)(static_cast<CREATESTRUCT*>(arg));
            }};
}
