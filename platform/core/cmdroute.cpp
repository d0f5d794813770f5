#include "platform/core/cmdroute.h"

#include "platform/core/cmdtarget.h"
#include "platform/core/cmdui.h"

#include <algorithm>
#include <optional>

CommandRoute::CommandRoute(std::span<CCmdTarget* const> targets) : m_targets(targets)
{
    if (!Remembered())
        return;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        m_maps[i] = targets[i] ? targets[i]->GetMessageMap() : nullptr;
        m_shape = (m_shape ^ reinterpret_cast<std::uintptr_t>(m_maps[i])) * 0x9E3779B97F4A7C15ull;
    }
}

namespace {

bool AskRoute(const CommandRoute& route, UINT id, CmdRequest request, CCmdUI* ui)
{
    for (CCmdTarget* target : route.Targets()) {
        if (target && target->OnCmdMsg(id, request, ui) && !(ui && ui->TakeContinueRouting()))
            return true;
    }
    return false;
}

// What a route's maps say about one command: each target's update entry (null
// where it has none) and whether any target handles the command itself.
struct RouteAnswer {
    std::array<const MessageMapEntry*, CommandRoute::kMaxRemembered> updates{};
    bool handled = false;
};

struct RememberedAnswer {
    UINT id = 0;
    std::array<const CMessageMap*, CommandRoute::kMaxRemembered> maps{};
    std::size_t length = 0;
    RouteAnswer answer;
};

constexpr unsigned kRememberedBits = 6;

// A copy: a handler may update other commands, which may take the slot.
RouteAnswer Answer(const CommandRoute& route, UINT id)
{
    thread_local std::array<RememberedAnswer, std::size_t(1) << kRememberedBits> remembered;
    const auto maps = route.Maps();
    RememberedAnswer& slot = remembered[((route.Shape() ^ id) * 0x9E3779B97F4A7C15ull) >> (64 - kRememberedBits)];
    if (slot.id == id && slot.length == maps.size() && std::equal(maps.begin(), maps.end(), slot.maps.begin()))
        return slot.answer;
    slot.id = id;
    slot.length = maps.size();
    slot.answer = {};
    for (std::size_t i = 0; i < maps.size(); ++i) {
        slot.maps[i] = maps[i];
        if (maps[i]) {
            slot.answer.updates[i] = maps[i]->Find(MessageKind::Update, id);
            slot.answer.handled = slot.answer.handled || maps[i]->Find(MessageKind::Command, id);
        }
    }
    return slot.answer;
}

}  // namespace

void AfxUpdateCommand(const CommandRoute& route, CCmdUI& ui, bool disableIfUnhandled)
{
    const UINT id = ui.m_nID;
    std::optional<RouteAnswer> answer;
    if (route.Remembered()) {
        answer = Answer(route, id);
        const auto targets = route.Targets();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (!answer->updates[i])
                continue;
            answer->updates[i]->thunk(targets[i], id, &ui);
            if (!ui.TakeContinueRouting())
                break;
        }
    } else {
        AskRoute(route, id, CmdRequest::Update, &ui);
    }
    // Where no update handler said otherwise, the item follows its command
    // handler both ways: saying nothing would leave an item that was disabled
    // earlier (no document then) disabled for good.
    if (disableIfUnhandled && !ui.enabled() && id < kFirstSystemCommand)
        ui.Enable(answer ? answer->handled : AskRoute(route, id, CmdRequest::Probe, nullptr));
}

bool AfxRouteCommand(const CommandRoute& route, UINT id)
{
    return AskRoute(route, id, CmdRequest::Execute, nullptr);
}

bool AfxExecuteCommand(const CommandRoute& route, UINT id)
{
    CCmdUI state(id);
    AfxUpdateCommand(route, state, true);
    if (state.enabled() == false)
        return false;
    return AfxRouteCommand(route, id);
}
