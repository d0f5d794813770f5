#include "frames/mainframe.h"

#include "resources/resource.h"

namespace {

// The status bar's panes: the message pane, then the lock-key indicators.
const UINT s_statusIndicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

}  // namespace

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

// Created directly, never by class: the record serves type tests only.
const CRuntimeClass CMainFrame::runtimeClass = CRuntimeClass::Typed<CMainFrame, CMDIFrameWnd>("CMainFrame");

// clang-format off
const CMessageMap CMainFrame::messageMap{&CMDIFrameWnd::messageMap, {
    CreateMessage<&CMainFrame::OnCreate>(),
}};
// clang-format on

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATESTRUCT* cs)
{
    // 1. The base creation: the client area and the idle prompt.
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;

    // 2. The toolbar, from toolbar and bitmap 128.
    if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_toolBar.LoadToolBar(IDR_MAINWND))
        return -1;
    m_toolBar.SetWindowText("Standard");  // its name, for assistive tools

    // 3. The status bar with its four panes.
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(s_statusIndicators, sizeof s_statusIndicators / sizeof s_statusIndicators[0]))
        return -1;

    // 4. Tooltips, fly-by prompts and a size that follows its docking.
    m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);

    // 5. The toolbar may dock on any side, the frame takes it on any side,
    //    and it starts docked at the top.
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);

    // 6. Created.
    return 0;
}
