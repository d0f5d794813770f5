/*
 * Gives each frame bar a child window of its frame and registers the bar with that frame's
 * CFrameBars. The bar leaves that list again when its window goes or the object is destroyed. It
 * also keeps the masked bar-style and docking bits, and tells a derived bar kind through
 * OnBarStyleChange when they change.
 */
#include "platform/windows/controlbar.h"

#include "platform/core/stdids.h"
#include "platform/windows/framebars.h"

#include <QWidget>

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    // The bar also unregisters here, so the list never keeps a pointer to a destroyed bar. m_pBars
    // is already null if Remove ran at PostNcDestroy.
    if (m_pBars)
        m_pBars->Remove(this);
}

const CRuntimeClass CControlBar::runtimeClass = CRuntimeClass::Typed<CControlBar, CWnd>("CControlBar");

bool CControlBar::CreateBar(CWnd& frame, CFrameBars& bars, DWORD style, UINT id)
{
    // A second CreateBar on a bar that already has a window fails rather than making another.
    if (!frame.HasWindow() || HasWindow())
        return false;
    // The bar-style bits are the bar's; its host factory reads them.
    m_dwStyle = style & CBRS_ALL;
    if (!CreateEx(style, {}, CREATESTRUCT::kUseDefault, CREATESTRUCT::kUseDefault, CREATESTRUCT::kUseDefault,
                  CREATESTRUCT::kUseDefault, &frame, id))
        return false;
    // The bar is registered only once its window exists, so a failed creation leaves it out of the
    // list.
    bars.Add(this);
    return true;
}

void CControlBar::PostNcDestroy()
{
    if (m_pBars)
        m_pBars->Remove(this);
}

void CControlBar::SetBarStyle(DWORD style)
{
    const DWORD old = m_dwStyle;
    m_dwStyle = style & CBRS_ALL;
    // Derived bars hear only of a real change in the masked bits.
    if (old != m_dwStyle)
        OnBarStyleChange(old, m_dwStyle);
}

void CControlBar::EnableDocking(DWORD dockStyle)
{
    m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY;
    // Old and new style are the same here; the call only tells the bar that its docking sides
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
