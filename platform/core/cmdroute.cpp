#include "platform/core/cmdroute.h"

#include "platform/core/cmdtarget.h"
#include "platform/core/cmdui.h"

#include <algorithm>
#include <optional>
#include <vector>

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

bool AskRoute(std::span<CCmdTarget* const> targets, UINT id, CmdRequest request, CCmdUI* ui)
{
    for (CCmdTarget* target : targets) {
        if (target && target->OnCmdMsg(id, request, ui) && !(ui && ui->TakeContinueRouting()))
            return true;
    }
    return false;
}

// What a route's maps say about one command: the first target with an update
// handler for it and that handler (the targets after it are asked only when
// it lets the command go on), and whether any target handles the command.
struct RouteAnswer {
    std::size_t updater = CommandRoute::kMaxRemembered;  // none
    const MessageMapEntry* update = nullptr;
    bool handled = false;
};

struct RememberedAnswer {
    bool filled = false;
    UINT id = 0;
    std::size_t length = 0;
    std::array<const CMessageMap*, CommandRoute::kMaxRemembered> maps{};
    RouteAnswer answer;
};

// Found by open addressing, so that no two commands asked in every pass can
// keep taking each other's place; emptied when three quarters full (a
// program's routes and commands fit many times over).
constexpr unsigned kRememberedBits = 8;
constexpr std::size_t kRememberedSlots = std::size_t(1) << kRememberedBits;

struct RememberedAnswers {
    std::vector<RememberedAnswer> slots = std::vector<RememberedAnswer>(kRememberedSlots);
    std::size_t used = 0;
};

// A copy: a handler may update other commands, which may move the slots.
RouteAnswer Answer(const CommandRoute& route, UINT id)
{
    thread_local RememberedAnswers remembered;
    const auto maps = route.Maps();
    const std::size_t home = ((route.Shape() ^ id) * 0x9E3779B97F4A7C15ull) >> (64 - kRememberedBits);
    std::size_t index = home;
    for (; remembered.slots[index].filled; index = (index + 1) % kRememberedSlots) {
        const RememberedAnswer& slot = remembered.slots[index];
        if (slot.id == id && slot.length == maps.size() && std::equal(maps.begin(), maps.end(), slot.maps.begin()))
            return slot.answer;
    }
    if (remembered.used >= kRememberedSlots * 3 / 4) {
        remembered = {};
        index = home;
    }
    RememberedAnswer& slot = remembered.slots[index];
    slot.filled = true;
    slot.id = id;
    slot.length = maps.size();
    ++remembered.used;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        slot.maps[i] = maps[i];
        if (!maps[i])
            continue;
        if (const MessageMapEntry* update = maps[i]->Find(MessageKind::Update, id); update && !slot.answer.update)
            slot.answer = {i, update, slot.answer.handled};
        slot.answer.handled = slot.answer.handled || maps[i]->Find(MessageKind::Command, id);
    }
    return slot.answer;
}

}  // namespace

void AfxUpdateCommand(const CommandRoute& route, CCmdUI& ui, bool disableIfUnhandled)
{
    const UINT id = ui.m_nID;
    const auto targets = route.Targets();
    std::optional<RouteAnswer> answer;
    if (route.Remembered()) {
        answer = Answer(route, id);
        if (answer->update) {
            answer->update->thunk(targets[answer->updater], id, &ui);
            if (ui.TakeContinueRouting())
                AskRoute(targets.subspan(answer->updater + 1), id, CmdRequest::Update, &ui);
        }
    } else {
        AskRoute(targets, id, CmdRequest::Update, &ui);
    }
    // Where no update handler said otherwise, the item follows its command
    // handler both ways: saying nothing would leave an item that was disabled
    // earlier (no document then) disabled for good.
    if (disableIfUnhandled && !ui.enabled() && id < kFirstSystemCommand)
        ui.Enable(answer ? answer->handled : AskRoute(targets, id, CmdRequest::Probe, nullptr));
}

bool AfxRouteCommand(const CommandRoute& route, UINT id)
{
    return AskRoute(route.Targets(), id, CmdRequest::Execute, nullptr);
}

bool AfxExecuteCommand(const CommandRoute& route, UINT id)
{
    CCmdUI state(id);
    AfxUpdateCommand(route, state, true);
    if (state.enabled() == false)
        return false;
    return AfxRouteCommand(route, id);
}
