// CChildFrame: the document window of Vantor's document type. Its client area
// is a static splitter of one row and two columns: the greeting on the left,
// a figure on the right, which the View menu switches between an X and a Y.
#pragma once

#include "platform/splitter/splitter.h"
#include "platform/windows/mdichildwnd.h"

class CChildFrame : public CMDIChildWnd {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    bool PreCreateWindow(CREATESTRUCT& cs) override;
    bool OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;

    CSplitterWnd m_splitter;

protected:
    // Puts a new view of `viewClass` in the right pane, whatever is there.
    void PaneSwap(const CRuntimeClass* viewClass);

    void OnShowXView();
    void OnShowYView();
    void OnUpdateShowXView(CCmdUI* pCmdUI);
    void OnUpdateShowYView(CCmdUI* pCmdUI);

private:
    // Always enabled; checked when the right pane holds `viewClass`.
    void UpdateShowView(CCmdUI* pCmdUI, const CRuntimeClass* viewClass);
};
