#include "platform/core/cmdroute.h"

#include "platform/core/cmdtarget.h"
#include "platform/core/cmdui.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// What a route's maps say about one command: the first target with an update
// handler for it and that handler (the targets after it are asked only when
// it lets the command go on), and whether any target handles the command.
struct RouteAnswer {
    std::size_t updater = 0;
    const MessageMapEntry* update = nullptr;  // none
    bool handled = false;
};

// One kind of route: its maps, and the answers worked out for it so far, found
// by command by open addressing and emptied when three quarters full (a
// program's commands fit many times over).
struct RouteKind {
    static constexpr unsigned kSlotBits = 7;

    struct Slot {
        UINT id = 0;
        bool filled = false;
        RouteAnswer answer;
    };

    std::size_t length = 0;
    std::array<const CMessageMap*, CommandRoute::kMaxRemembered> maps{};
    std::array<Slot, std::size_t(1) << kSlotBits> slots{};
    std::size_t used = 0;

    // A copy: a handler may update other commands, which may empty the slots.
    RouteAnswer Answer(UINT id)
    {
        const std::size_t home = std::uint32_t(id * 0x9E3779B9u) >> (32 - kSlotBits);
        std::size_t index = home;
        for (; slots[index].filled; index = (index + 1) % slots.size()) {
            if (slots[index].id == id)
                return slots[index].answer;
        }
        if (used >= slots.size() * 3 / 4) {
            slots = {};
            used = 0;
            index = home;
        }
        Slot& slot = slots[index];
        slot.filled = true;
        slot.id = id;
        ++used;
        for (std::size_t i = 0; i < length; ++i) {
            if (!maps[i])
                continue;
            if (const MessageMapEntry* update = maps[i]->Find(MessageKind::Update, id); update && !slot.answer.update)
                slot.answer = {i, update, slot.answer.handled};
            slot.answer.handled = slot.answer.handled || maps[i]->Find(MessageKind::Command, id);
        }
        return slot.answer;
    }
};

namespace {

// A program has a handful of kinds of route (no document window, and one per
// kind of active view); past this many, routes go unremembered.
constexpr std::size_t kMaxKinds = 64;

RouteKind* FindKind(std::span<CCmdTarget* const> targets)
{
    if (targets.size() > CommandRoute::kMaxRemembered)
        return nullptr;
    std::array<const CMessageMap*, CommandRoute::kMaxRemembered> maps{};
    for (std::size_t i = 0; i < targets.size(); ++i)
        maps[i] = targets[i] ? targets[i]->GetMessageMap() : nullptr;
    thread_local std::vector<std::unique_ptr<RouteKind>> kinds;
    for (const std::unique_ptr<RouteKind>& kind : kinds) {
        if (kind->length == targets.size() && kind->maps == maps)
            return kind.get();
    }
    if (kinds.size() >= kMaxKinds)
        return nullptr;
    auto kind = std::make_unique<RouteKind>();
    kind->length = targets.size();
    kind->maps = maps;
    kinds.push_back(std::move(kind));
    return kinds.back().get();
}

bool AskRoute(std::span<CCmdTarget* const> targets, UINT id, CmdRequest request, CCmdUI* ui)
{
    for (CCmdTarget* target : targets) {
        if (target && target->OnCmdMsg(id, request, ui) && !(ui && ui->TakeContinueRouting()))
            return true;
    }
    return false;
}

}  // namespace

CommandRoute::CommandRoute(std::span<CCmdTarget* const> targets) : m_targets(targets), m_kind(FindKind(targets)) {}

bool AfxUpdateCommand(const CommandRoute& route, CCmdUI& ui, bool disableIfUnhandled)
{
    const UINT id = ui.m_nID;
    const auto targets = route.Targets();
    RouteKind* kind = route.Kind();
    RouteAnswer answer;
    if (kind) {
        answer = kind->Answer(id);
        if (answer.update) {
            answer.update->thunk(targets[answer.updater], id, &ui);
            if (ui.TakeContinueRouting())
                AskRoute(targets.subspan(answer.updater + 1), id, CmdRequest::Update, &ui);
        }
    } else {
        AskRoute(targets, id, CmdRequest::Update, &ui);
    }
    // Where no update handler said otherwise, the item follows its command
    // handler both ways: saying nothing would leave an item that was disabled
    // earlier (no document then) disabled for good.
    if (disableIfUnhandled && !ui.enabled() && id < kFirstSystemCommand)
        ui.Enable(kind ? answer.handled : AskRoute(targets, id, CmdRequest::Probe, nullptr));
    return kind && !answer.update;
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
