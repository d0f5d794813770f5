#include "platform/core/cmdroute.h"

#include "platform/core/cmdtarget.h"
#include "platform/core/cmdui.h"

namespace {

bool AskRoute(CommandRoute route, UINT id, CmdRequest request, CCmdUI* ui)
{
    for (CCmdTarget* target : route) {
        if (target && target->OnCmdMsg(id, request, ui) && !(ui && ui->TakeContinueRouting()))
            return true;
    }
    return false;
}

}  // namespace

void AfxUpdateCommand(CommandRoute route, CCmdUI& ui, bool disableIfUnhandled)
{
    AskRoute(route, ui.m_nID, CmdRequest::Update, &ui);
    // Where no update handler said otherwise, the item follows its command
    // handler both ways: saying nothing would leave an item that was disabled
    // earlier (no document then) disabled for good.
    if (disableIfUnhandled && !ui.enabled() && ui.m_nID < kFirstSystemCommand)
        ui.Enable(AskRoute(route, ui.m_nID, CmdRequest::Probe, nullptr));
}

bool AfxRouteCommand(CommandRoute route, UINT id)
{
    return AskRoute(route, id, CmdRequest::Execute, nullptr);
}

bool AfxExecuteCommand(CommandRoute route, UINT id)
{
    CCmdUI state(id);
    AfxUpdateCommand(route, state, true);
    if (state.enabled() == false)
        return false;
    return AfxRouteCommand(route, id);
}
