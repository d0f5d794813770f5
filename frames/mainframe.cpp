#include "frames/mainframe.h"

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

// Created directly, never by class: the record serves type tests only.
const CRuntimeClass& CMainFrame::GetThisClass()
{
    static const auto cls = CRuntimeClass::Typed<CMainFrame, CMDIFrameWnd>("CMainFrame");
    return cls;
}

const CRuntimeClass* CMainFrame::GetRuntimeClass() const
{
    return &GetThisClass();
}

const CMessageMap CMainFrame::messageMap{&CMDIFrameWnd::messageMap, {
    CreateMessage<&CMainFrame::OnCreate>(),
}};

const CMessageMap* CMainFrame::GetMessageMap() const
{
    return &messageMap;
}

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATESTRUCT* cs)
{
    // 1. The base creation: the client area and the idle prompt.
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    return 0;
}
