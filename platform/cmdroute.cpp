/*
 * Passes a command id along a route of targets, stopping at the first that handles it unless its
 * CCmdUI asks to continue. AfxExecuteCommand runs the update pass first and executes only if the
 * command stays enabled.
 */
#include "platform/cmdroute.h"

#include "platform/cmdtarget.h"
#include "platform/cmdui.h"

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
    if (AskRoute(route, ui.m_nID, CmdRequest::Update, &ui))
        return;
    // Probe asks, without a CCmdUI, whether any target handles the id; ids from
    // kFirstSystemCommand up are never disabled this way.
    if (disableIfUnhandled && ui.m_nID < kFirstSystemCommand && !AskRoute(route, ui.m_nID, CmdRequest::Probe, nullptr))
        ui.Enable(false);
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
