#include "frames/childframe.h"

const CRuntimeClass CChildFrame::runtimeClass = CRuntimeClass::Creatable<CChildFrame, CMDIChildWnd>("CChildFrame");

bool CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIChildWnd::PreCreateWindow(cs);
}
