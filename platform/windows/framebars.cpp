#include "platform/windows/framebars.h"

#include "platform/windows/controlbar.h"
#include "platform/windows/wnd.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>

#include <algorithm>

CFrameBars::CFrameBars(CWnd& frame) : m_frame(frame) {}

CFrameBars::~CFrameBars()
{
    for (CControlBar* bar : m_bars)
        bar->m_pBars = nullptr;
}

void CFrameBars::Add(CControlBar* bar)
{
    if (!bar || std::find(m_bars.begin(), m_bars.end(), bar) != m_bars.end())
        return;
    m_bars.push_back(bar);
    bar->m_pBars = this;
    // Bars dock at once: Qt's sliding animation has no place here.
    if (auto* window = qobject_cast<QMainWindow*>(m_frame.GetWidget()))
        window->setAnimated(false);
}

void CFrameBars::Remove(CControlBar* bar)
{
    const auto it = std::find(m_bars.begin(), m_bars.end(), bar);
    if (it == m_bars.end())
        return;
    m_bars.erase(it);
    bar->m_pBars = nullptr;
}

CControlBar* CFrameBars::Find(UINT id) const
{
    for (CControlBar* bar : m_bars) {
        if (bar->GetDlgCtrlID() == id)
            return bar;
    }
    return nullptr;
}

void CFrameBars::EnableDocking(DWORD dockStyle)
{
    m_dwDockStyle |= dockStyle & CBRS_ALIGN_ANY;
    for (CControlBar* bar : m_bars)
        bar->OnBarStyleChange(bar->GetBarStyle(), bar->GetBarStyle());
}

void CFrameBars::Dock(CControlBar* bar, DWORD side)
{
    if (!bar || !bar->HasWindow())
        return;
    if (side == 0) {
        // The bar's own alignment first; failing that, any side both allow.
        const DWORD allowed = m_dwDockStyle & bar->GetEnabledDocking();
        for (const DWORD sides : {allowed & bar->GetBarStyle(), allowed}) {
            for (const DWORD candidate : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
                if (side == 0 && (sides & candidate))
                    side = candidate;
            }
        }
    }
    if (side != 0)
        bar->DockOn(side);
}

void CFrameBars::EndDrags()
{
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    for (CControlBar* bar : m_bars) {
        if (QWidget* widget = bar->GetWidget()) {
            const QPointF global = QCursor::pos();
            QMouseEvent release(QEvent::MouseButtonRelease, widget->mapFromGlobal(global), global, Qt::LeftButton,
                                Qt::NoButton, QGuiApplication::keyboardModifiers());
            QCoreApplication::sendEvent(widget, &release);
        }
    }
}

void CFrameBars::Show(CControlBar* bar, bool show)
{
    QWidget* widget = bar ? bar->GetWidget() : nullptr;
    if (!widget)
        return;
    widget->setVisible(show);
    if (QWidget* frame = m_frame.GetWidget(); frame && frame->layout())
        frame->layout()->activate();
}

void CFrameBars::SetMessageText(std::string_view text)
{
    if (CControlBar* bar = GetMessageBar())
        bar->SetMessageText(text);
}

void CFrameBars::OnIdleUpdate(const CommandRoute& route)
{
    // An update handler may hide or destroy a bar: the list is read afresh
    // at each step, so a gone bar is never touched (the rest move up: one may
    // wait for the next pass, or be updated twice, which changes nothing).
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        CControlBar* bar = m_bars[i];
        if (bar->IsVisible())
            bar->OnUpdateCmdUI(route, true);
    }
}
