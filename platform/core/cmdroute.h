// Command routing: one ordered list of targets, asked in turn.
//
// While a document window is active the list is its active view, that view's
// document, the document's template, the document window and the application,
// then the main frame and the application again; without one, the main frame and
// the application. The first target whose map names the command handles it.
#pragma once

#include "platform/core/types.h"

#include <span>

class CCmdTarget;
class CCmdUI;

using CommandRoute = std::span<CCmdTarget* const>;

// System commands (0xF000 and up) are left as they are when nobody updates them.
constexpr UINT kFirstSystemCommand = 0xF000;

// Runs the command's update handler along the route. With `disableIfUnhandled`
// (menu items, toolbar buttons), a command whose update handlers said nothing
// about its state is enabled exactly when a target handles it.
void AfxUpdateCommand(CommandRoute route, CCmdUI& ui, bool disableIfUnhandled);

// Carries the command out along the route; returns whether a target handled it.
bool AfxRouteCommand(CommandRoute route, UINT id);

// What menus and keys do: update first, and carry the command out only when the
// update left it enabled. Returns whether the command was carried out.
bool AfxExecuteCommand(CommandRoute route, UINT id);
