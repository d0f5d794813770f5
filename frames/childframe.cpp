#include "frames/childframe.h"

CChildFrame::CChildFrame() = default;
CChildFrame::~CChildFrame() = default;

const CRuntimeClass& CChildFrame::GetThisClass()
{
    static const auto cls = CRuntimeClass::Creatable<CChildFrame, CMDIChildWnd>("CChildFrame");
    return cls;
}

const CRuntimeClass* CChildFrame::GetRuntimeClass() const
{
    return &GetThisClass();
}

bool CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIChildWnd::PreCreateWindow(cs);
}
