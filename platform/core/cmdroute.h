// Command routing: one ordered list of targets, asked in turn.
//
// While a document window is active the list is its active view, that view's
// document, the document's template, the document window and the application,
// then the main frame and the application again; without one, the main frame and
// the application. The first target whose map names the command handles it.
#pragma once

#include "platform/core/types.h"

#include <span>
#include <vector>

class CCmdTarget;
class CCmdUI;
struct CMessageMap;

struct RouteKind;

// The targets, in order. Make one for a run of requests (an idle pass asks
// about every bar item): it reads its targets' maps once. Which of them name a
// command depends on those maps alone, which never change, so the answer is
// worked out once per kind of route (its maps, in order) and command and
// remembered; the route finds its kind when it is made.
class CommandRoute {
public:
    CommandRoute(std::span<CCmdTarget* const> targets);
    CommandRoute(const std::vector<CCmdTarget*>& targets) : CommandRoute(std::span<CCmdTarget* const>(targets)) {}

    std::span<CCmdTarget* const> Targets() const { return m_targets; }
    // Routes longer than this are asked target by target every time.
    static constexpr std::size_t kMaxRemembered = 8;
    // Null for a route whose answers are not remembered: it is asked target by
    // target every time (a long route, or one of too many kinds).
    RouteKind* Kind() const { return m_kind; }

private:
    std::span<CCmdTarget* const> m_targets;
    RouteKind* m_kind = nullptr;
};

// System commands (0xF000 and up) are left as they are when nobody updates them.
constexpr UINT kFirstSystemCommand = 0xF000;

// Runs the command's update handler along the route. With `disableIfUnhandled`
// (menu items, toolbar buttons), a command whose update handlers said nothing
// about its state is enabled exactly when a target handles it.
//
// Returns whether the state it left follows from the kind of route alone: no
// update handler ran and the route's answers are remembered. An update along a
// route of the same kind (Kind()), with the same rule, then leaves the same.
bool AfxUpdateCommand(const CommandRoute& route, CCmdUI& ui, bool disableIfUnhandled);

// Carries the command out along the route; returns whether a target handled it.
bool AfxRouteCommand(const CommandRoute& route, UINT id);

// What menus and keys do: update first, and carry the command out only when the
// update left it enabled. Returns whether the command was carried out.
bool AfxExecuteCommand(const CommandRoute& route, UINT id);
