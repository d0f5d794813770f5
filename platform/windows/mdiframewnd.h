// CMDIFrameWnd: the main frame of a multiple-document program. Its client area
// is the MDI client (QMdiArea), in which the document windows live; it shows
// the active document window's menu, lists the windows at the foot of the
// window menu, and arranges them.
//
// Functions you may override: CFrameWnd's PreCreateWindow and creation
// handler. The frame's own virtuals are final here.
#pragma once

#include "platform/windows/framewnd.h"

#include <optional>
#include <string>
#include <utility>

class CMDIChildWnd;
class QMdiArea;

class CMDIFrameWnd : public CFrameWnd {
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    QMdiArea* GetMDIClient() const;
    // The active document window, or null.
    CMDIChildWnd* MDIGetActive() const;
    // Activates the next or the previous document window.
    void MDINext();
    void MDIPrev();

    // --- The layer's own, fixed here: a main frame changes none of them ------------
    // Creates the MDI client: a sunken area filling the frame's client area.
    bool OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) final;
    // The active document window's route comes first.
    void GetCommandRoute(std::vector<CCmdTarget*>& route) final;
    // The window list's commands, Next and Previous window are the frame's
    // own, the other system commands the active document window's
    // (CMDIChildWnd::OnSysCommand); the rest go along the route.
    bool OnCommand(UINT id) final;
    void UpdateMenuPopup(CMenu& menu, QMenu* popup) final;
    // The active document window's keys, the accelerator table and F10, then
    // the standard keys of document windows (systemcommands.h).
    std::optional<UINT> TranslateKey(const KeyStroke& key) const final;
    void OnUpdateFrameTitle(bool addToTitle) final;
    void OnIdleUpdateCmdUI() final;

protected:
    void OnWindowNew();
    bool OnMDIWindowCmd(UINT id);
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);

private:
    void Cascade();
    void Tile(bool horizontal);
    void ArrangeIcons();
    void RefreshWindowList(CMenu& menu, QMenu* popup);
    // The active document window of `client`, or null.
    static CMDIChildWnd* ActiveIn(const QMdiArea* client);
    // The route through `child` (null: none) and then this frame.
    void RouteThrough(CMDIChildWnd* child, std::vector<CCmdTarget*>& route);
    // The title for `child` as the active document window.
    void ComposeTitle(CMDIChildWnd* child);

    std::string m_lastTitle;
    // The frame's and the document's titles it was composed from.
    std::pair<std::string, std::optional<std::string>> m_lastTitleParts;
    bool m_titleComposed = false;
};
