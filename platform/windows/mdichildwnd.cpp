#include "platform/windows/mdichildwnd.h"

#include "platform/core/qtconvert.h"
#include "platform/core/stdids.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/document.h"
#include "platform/menus/menu.h"
#include "platform/menus/systemcommands.h"
#include "platform/windows/frameclient.h"
#include "platform/windows/mdilayout.h"
#include "platform/windows/tracker.h"
#include "platform/windows/windownumbers.h"
#include "platform/windows/wndhost.h"

#include <QAction>
#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

CMDIChildWnd::CMDIChildWnd()
{
    m_clientEdge = true;
}

CMDIChildWnd::~CMDIChildWnd() = default;

const CRuntimeClass CMDIChildWnd::runtimeClass = CRuntimeClass::Typed<CMDIChildWnd, CFrameWnd>("CMDIChildWnd");

const CMessageMap CMDIChildWnd::messageMap{&CFrameWnd::messageMap, {}};

bool CMDIChildWnd::LoadFrameMenu(UINT)
{
    return true;
}

namespace {

// Gives the sub-window's system menu the document window's items and has
// their prompts shown in `mainFrame`'s status bar. Qt's own items go for good
// (its "Stay on Top", and its Close with the Ctrl+W it would still answer):
// each item here chooses its command through the main frame, as its key does,
// so that item and key do the same.
void SetUpSystemMenu(QMdiSubWindow* sub, CFrameWnd& mainFrame)
{
    QMenu* menu = sub->systemMenu();
    if (!menu)
        return;
    qDeleteAll(menu->actions());
    for (const SystemMenuItem& item : AfxDocumentSystemMenu()) {
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        auto* action = new QAction(menu);
        CMenu::SetItemText(action, item.text);
        action->setData(item.command);
        menu->addAction(action);
        QObject::connect(action, &QAction::triggered, sub,
                         [&mainFrame, command = item.command] { mainFrame.PostCommand(command); });
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, sub] {
        const bool minimized = sub->isMinimized(), maximized = sub->isMaximized();
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                action->setEnabled(AfxSystemCommandEnabled(CMenu::CommandOf(action), minimized, maximized));
        }
    });
    CMenu::WatchPopup(menu, mainFrame.MenuCallbacks(nullptr));
}

// The sub-window of a document window. When it goes, the window activated most
// recently before it comes forward (left to itself the client area would take
// the next in creation order), and it is hidden before anything of it is
// destroyed, so that no half torn-down window is ever shown or painted.
class CMDIChildHost : public CWndHost<QMdiSubWindow> {
public:
    using CWndHost<QMdiSubWindow>::CWndHost;
    ~CMDIChildHost() override
    {
        if (QMdiArea* area = mdiArea(); area && area->currentSubWindow() == this) {
            const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
            for (auto it = history.crbegin(); it != history.crend(); ++it) {
                if (*it != this && (*it)->isVisible()) {
                    area->setActiveSubWindow(*it);
                    break;
                }
            }
        }
        hide();
    }
};

}  // namespace

QWidget* CMDIChildWnd::CreateHost(CREATESTRUCT& cs)
{
    // The main window's client area is its MDI client (CMDIFrameWnd's).
    auto* main = dynamic_cast<CFrameWnd*>(cs.pParent);
    auto* client = main ? qobject_cast<QMdiArea*>(main->GetClientWidget()) : nullptr;
    // Made inside the client from the start: it takes the main window's icon
    // until it gets its own, where a window without a parent would have the
    // style load its stock icon for it.
    auto* sub = new CMDIChildHost(this, client ? client->viewport() : nullptr);
    sub->setWidget(new CFrameClient);
    if (client) {
        // The client adopts a sub-window announced to it as a polished child.
        // addSubWindow() would set the same parent again: a full parent
        // change, which also repaints the menu bar, for every new window.
        QChildEvent polished(QEvent::ChildPolished, sub);
        QCoreApplication::sendEvent(client, &polished);
        SetUpSystemMenu(sub, *main);
    }
    m_defaultPosition = cs.x == CREATESTRUCT::kUseDefault || cs.y == CREATESTRUCT::kUseDefault;
    m_defaultSize = cs.cx == CREATESTRUCT::kUseDefault || cs.cy == CREATESTRUCT::kUseDefault;
    return sub;
}

QMdiSubWindow* CMDIChildWnd::GetSubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(GetWidget());
}

QWidget* CMDIChildWnd::GetClientWidget() const
{
    QMdiSubWindow* sub = GetSubWindow();
    return sub ? sub->widget() : nullptr;
}

CMenu* CMDIChildWnd::GetSharedMenu() const
{
    CDocument* doc = GetActiveDocument();
    return doc && doc->GetDocTemplate() ? doc->GetDocTemplate()->GetSharedMenu() : nullptr;
}

void CMDIChildWnd::OnUpdateFrameTitle(bool)
{
    CDocument* doc = GetActiveDocument();
    if (!doc)
        return;
    const std::string caption = AfxComposeCaption(doc->GetTitle(), m_nWindow);
    if (GetWindowText() != caption)
        SetWindowText(caption);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    QMdiSubWindow* sub = GetSubWindow();
    if (!sub)
        return;
    if (!m_shownBefore && sub->mdiArea()) {
        // A new window takes three quarters of the client area, placed by the
        // MDI client, as far as its creation left that to the system.
        m_shownBefore = true;
        // The main window may still be hidden, its client area not laid out yet.
        if (QLayout* layout = sub->mdiArea()->window()->layout(); layout && !sub->mdiArea()->isVisible())
            layout->activate();
        // New windows step down and right by a caption height each, starting
        // over at the corner when the next step would leave the area.
        const QSize area = sub->mdiArea()->contentsRect().size();
        const QSize size = m_defaultSize ? QSize(area.width() * 3 / 4, area.height() * 3 / 4) : sub->size();
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        const int room = step > 0 ? std::min(area.width() - size.width(), area.height() - size.height()) / step : 0;
        const int index = int(sub->mdiArea()->subWindowList().size()) - 1;
        const int offset = room > 0 ? (index % (room + 1)) * step : 0;
        const QPoint at = m_defaultPosition ? QPoint(offset, offset) : sub->pos();
        sub->setGeometry(QRect(at, size));
    }
    if (nCmdShow == -1)
        sub->show();
    else
        ShowWindow(nCmdShow);
    if (QMdiArea* area = sub->mdiArea())
        area->setActiveSubWindow(sub);
}

bool CMDIChildWnd::OnSysCommand(UINT id)
{
    QMdiSubWindow* sub = GetSubWindow();
    if (!sub)
        return false;
    const bool allowed = AfxSystemCommandEnabled(id, sub->isMinimized(), sub->isMaximized());
    switch (id) {
    case SC_RESTORE:
        if (allowed)
            sub->showNormal();
        return true;
    case SC_MINIMIZE:
        if (allowed)
            sub->showMinimized();
        return true;
    case SC_MAXIMIZE:
        if (allowed)
            sub->showMaximized();
        return true;
    case SC_MOVE:
    case SC_SIZE:
        if (allowed)
            StartTracking(id == SC_SIZE);
        return true;
    case SC_CLOSE:
        OnClose();
        return true;
    case SC_CHILDMENU:
        // Opened from the keyboard, it shows where a click on the icon shows
        // it, with the keyboard's highlight on its first item.
        sub->showSystemMenu();
        if (QMenu* menu = sub->systemMenu(); menu && !menu->actions().isEmpty())
            menu->setActiveAction(menu->actions().constFirst());
        return true;
    default:
        return false;
    }
}

bool CMDIChildWnd::StartTracking(bool sizing)
{
    QMdiSubWindow* sub = GetSubWindow();
    QWidget* area = sub ? sub->parentWidget() : nullptr;
    if (m_tracker || !area)
        return false;
    const CRect start = ToCRect(sub->geometry());
    const CRect client = ToCRect(area->rect());
    const CSize minimum = ToCSize(sub->minimumSizeHint());
    const int caption = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    const auto rule = [=](QPoint& offset) {
        const CRect r = AfxTrackWindowRect(start, {offset.x(), offset.y()}, sizing, client, minimum, caption);
        offset = sizing ? QPoint(r.right - start.right, r.bottom - start.bottom)
                        : QPoint(r.left - start.left, r.top - start.top);
        return ToQRect(r);
    };
    // The pointer holds the caption at its middle, or the corner being moved.
    const QPoint grip = sizing ? QPoint(start.right - 1, start.bottom - 1)
                               : QPoint(start.left + start.Width() / 2, start.top + caption / 2);
    const int frame = std::max(1, sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub));
    m_tracker = std::make_unique<CTracker>(sub, area, rule, frame, true, grip,
                                           sizing ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    return true;
}

void CMDIChildWnd::StopTracking(bool fix)
{
    if (!m_tracker)
        return;
    const QRect rect = m_tracker->Rect();
    m_tracker.reset();
    QMdiSubWindow* sub = GetSubWindow();
    if (!sub)
        return;
    if (fix)
        sub->setGeometry(rect);
    // The keyboard goes back to the active pane.
    if (CView* view = GetActiveView())
        SetActiveView(view);
}

bool CMDIChildWnd::WindowProc(QEvent* event)
{
    if (m_tracker) {
        std::optional<bool> fix;
        switch (event->type()) {
        case QEvent::KeyPress:
            fix = m_tracker->Key(*static_cast<QKeyEvent*>(event));
            break;
        case QEvent::ShortcutOverride:
            // Every key is the move's: no shortcut may take it.
            event->accept();
            return true;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            fix = m_tracker->Mouse(*static_cast<QMouseEvent*>(event));
            break;
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            StopTracking(false);
            [[fallthrough]];
        default:
            return CFrameWnd::WindowProc(event);
        }
        if (fix)
            StopTracking(*fix);
        return true;
    }
    return CFrameWnd::WindowProc(event);
}
