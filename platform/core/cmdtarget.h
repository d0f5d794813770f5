// CCmdTarget: an object with a message map, able to take part in command routing.
#pragma once

#include "platform/core/msgmap.h"
#include "platform/core/object.h"

class CCmdUI;

enum class CmdRequest {
    Execute,  // carry the command out
    Update,   // run its update handler on the CCmdUI
    Probe,    // only tell whether a command handler exists
};

class CCmdTarget : public CObject {
public:
    static const CMessageMap messageMap;
    // You may override it: a class with handlers declares a map of its own and
    // returns it here (msgmap.h).
    virtual const CMessageMap* GetMessageMap() const { return &messageMap; }

    // Offers a command to this object alone (its map and its bases' maps).
    // Returns whether it was handled (Probe: whether a handler exists). Not
    // virtual: an object answers from its map alone, which the route's
    // remembered answers rely on (cmdroute.h); routing further is the route's.
    bool OnCmdMsg(UINT id, CmdRequest request, CCmdUI* ui);

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
};
