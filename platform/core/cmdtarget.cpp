/*
 * Answers a command from this object's message map chain alone. A probe only checks that a command
 * entry exists. An update runs the first matching update entry. Execution walks every matching
 * command entry, so a range handler that declines passes the command on.
 */
#include "platform/core/cmdtarget.h"

// The root map, with no base and no entries, ends every map chain.
const CMessageMap CCmdTarget::messageMap{nullptr, {}};

bool CCmdTarget::OnCmdMsg(UINT id, CmdRequest request, CCmdUI* ui)
{
    const CMessageMap* map = GetMessageMap();
    switch (request) {
    case CmdRequest::Probe:
        return map->Find(MessageKind::Command, id) != nullptr;
    case CmdRequest::Update:
        if (const MessageMapEntry* entry = map->Find(MessageKind::Update, id)) {
            // The thunk's result is ignored: an update entry that is found counts as handled.
            entry->thunk(this, id, ui);
            return true;
        }
        return false;
    case CmdRequest::Execute:
        // A range handler may decline; the next entry for the command then gets it.
        for (const CMessageMap* m = map; m; m = m->base) {
            for (const MessageMapEntry& entry : m->entries) {
                if (entry.Matches(MessageKind::Command, id) && entry.thunk(this, id, nullptr))
                    return true;
            }
        }
        return false;
    }
    return false;
}

const CRuntimeClass CCmdTarget::runtimeClass = CRuntimeClass::Typed<CCmdTarget, CObject>("CCmdTarget");
