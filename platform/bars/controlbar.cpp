/*
 * Ties a control bar to its frame window. CreateBar records the frame as the dock site, creates
 * the bar's window and adds the bar to the frame's bar list; PostNcDestroy and the destructor both
 * remove it through m_pBars. Style changes go through OnBarStyleChange, which does nothing here.
 */
#include "platform/bars/controlbar.h"

#include "platform/bars/framebars.h"
#include "platform/windows/framewnd.h"
#include "platform/core/stdids.h"

#include <QWidget>

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    if (m_pBars)
        m_pBars->Remove(this);
}

const CRuntimeClass CControlBar::runtimeClass = CRuntimeClass::Typed<CControlBar, CWnd>("CControlBar");

bool CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id)
{
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    // Fails when the parent is not a frame with a window, or when this bar already has one.
    if (!frame || !frame->HasWindow() || HasWindow())
        return false;
    // The bar-style bits are the bar's; its host factory reads them.
    m_dwStyle = style & CBRS_ALL;
    m_pDockSite = frame;
    if (!CreateEx(style, {}, CREATESTRUCT::kUseDefault, CREATESTRUCT::kUseDefault, CREATESTRUCT::kUseDefault,
                  CREATESTRUCT::kUseDefault, parent, id)) {
        // Cleared so a bar whose creation failed keeps no dock site.
        m_pDockSite = nullptr;
        return false;
    }
    frame->Bars().Add(this);
    return true;
}

void CControlBar::PostNcDestroy()
{
    if (m_pBars)
        m_pBars->Remove(this);
    m_pDockSite = nullptr;
}

void CControlBar::SetBarStyle(DWORD style)
{
    const DWORD old = m_dwStyle;
    m_dwStyle = style & CBRS_ALL;
    if (old != m_dwStyle)
        OnBarStyleChange(old, m_dwStyle);
}

void CControlBar::EnableDocking(DWORD dockStyle)
{
    m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY;
    // Old and new styles are passed equal, so an override reacts to the dock style alone having
    // changed.
    OnBarStyleChange(m_dwStyle, m_dwStyle);
}

bool CControlBar::IsVisible() const
{
    const QWidget* widget = GetWidget();
    return widget && !widget->isHidden();
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CControlBar::DockOn(DWORD) {}

bool CControlBar::SetMessageText(std::string_view)
{
    return false;
}
