#include "frames/childframe.h"

CChildFrame::CChildFrame() = default;
CChildFrame::~CChildFrame() = default;

const CRuntimeClass CChildFrame::runtimeClass = CRuntimeClass::Creatable<CChildFrame, CMDIChildWnd>("CChildFrame");

bool CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIChildWnd::PreCreateWindow(cs);
}
