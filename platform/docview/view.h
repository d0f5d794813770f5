// CView: a window that shows a document. Created (CWnd::Create) with a
// creation context, it attaches itself to the context's document; it paints
// through OnDraw, becomes its frame's active view when clicked, and deletes
// itself after its window is gone, detaching from the document as it goes.
//
// Next Pane, Previous Pane and Split belong to the window holding the view
// among its panes (a splitter): the view hands them to its parent window's
// message map, and they stay off where the parent answers none. As an active
// pane goes, that window hands the activation on (CWnd::OnChildDestroy).
//
// Over its own drawing, the view with the keyboard focus draws the dotted
// focus cue 2 pixels inside its edges while its top-level window shows focus
// cues (focuscues.h): Next and Previous Pane show them, a click hides them.
//
// Functions you may override: OnDraw (required), PreCreateWindow,
// OnInitialUpdate, OnActivateView, and what assistive tools are told:
// GetAccessibleText, GetFigureName.
#pragma once

#include "platform/windows/wnd.h"

#include <string>

class CDC;
class CDocument;
class CFrameWnd;

class CView : public CWnd {
public:
    CView();
    ~CView() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    // --- Functions you may override ---------------------------------------
    virtual void OnDraw(CDC* pDC) = 0;
    // After the window's first showing: the default repaints the whole view.
    virtual void OnInitialUpdate();
    virtual void OnActivateView(bool activate, CView* activateView, CView* deactiveView);
    // The text the view shows, for assistive tools (a screen reader reads it
    // out). The default shows none.
    virtual std::string GetAccessibleText() const;
    // A pane that shows a figure rather than a document returns the figure's
    // name ("X figure"): assistive tools then see a graphic of that name. The
    // default is empty: the view is a document named after its frame's title.
    virtual std::string GetFigureName() const;

    CDocument* GetDocument() const { return m_pDocument; }
    // Whether the view shows when its frame does (its frame may itself lie in
    // a main window that is still hidden).
    bool IsShownInFrame() const;

protected:
    // --- The layer's own ---------------------------------------------------------
    // A child widget on the window colour, erased before each paint, taking
    // the focus when clicked and keeping it through Tab and Shift+Tab, with the
    // standard arrow pointer.
    QWidget* CreateHost(CREATESTRUCT& cs) override;
    bool WindowProc(QEvent* event) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    friend class CDocument;  // sets m_pDocument as it attaches and detaches the view
    int OnCreate(CREATESTRUCT* cs);
    bool OnPaneCmd(UINT id);
    void OnUpdatePaneCmd(CCmdUI* pCmdUI);

    CDocument* m_pDocument = nullptr;
};
