#include "platform/windows/mdichildwnd.h"

#include "platform/docview/document.h"
#include "platform/docview/doctemplate.h"
#include "platform/windows/mdiframewnd.h"
#include "platform/windows/frameclient.h"
#include "platform/windows/menu.h"
#include "platform/core/stdids.h"
#include "platform/docview/windownumbers.h"
#include "platform/windows/wndhost.h"

#include <QAction>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLayout>
#include <QMenu>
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

// The system menu, top to bottom; a zero command is a separator. Qt's own item
// of the same name serves where it has one, so that Move and Size keep its
// keyboard moving and sizing.
struct SystemMenuItem {
    UINT command;
    const char* qtText;  // Qt's item, without its mnemonic
    const char* text;
};
constexpr SystemMenuItem kSystemMenu[] = {
    {SC_RESTORE, "Restore", "&Restore"},
    {SC_MOVE, "Move", "&Move"},
    {SC_SIZE, "Size", "&Size"},
    {SC_MINIMIZE, "Minimize", "Mi&nimize"},
    {SC_MAXIMIZE, "Maximize", "Ma&ximize"},
    {0, nullptr, nullptr},
    {SC_CLOSE, "Close", "&Close\tCtrl+F4"},
    {0, nullptr, nullptr},
    {SC_NEXTWINDOW, nullptr, "Nex&t\tCtrl+F6"},
};

// Whether system command `command` can act on a window in this state: Restore
// only on a minimised or maximised window, Move not on a maximised one, Size
// only on a normal one, Minimize and Maximize not on a window already so.
bool SystemCommandEnabled(UINT command, bool minimized, bool maximized)
{
    switch (command) {
    case SC_RESTORE:
        return minimized || maximized;
    case SC_MOVE:
        return !maximized;
    case SC_SIZE:
        return !minimized && !maximized;
    case SC_MINIMIZE:
        return !minimized;
    case SC_MAXIMIZE:
        return !maximized;
    default:
        return true;
    }
}

// Gives the sub-window's system menu the document window's items and has
// their prompts shown in `mainFrame`'s status bar.
void SetUpSystemMenu(QMdiSubWindow* sub, CMDIFrameWnd& mainFrame)
{
    QMenu* menu = sub->systemMenu();
    if (!menu)
        return;
    // Qt's items leave the menu (its "Stay on Top" for good) and come back in
    // this window's order.
    QHash<QString, QAction*> qtItems;
    for (QAction* action : menu->actions()) {
        menu->removeAction(action);
        if (!action->isSeparator())
            qtItems.insert(action->text().remove(QLatin1Char('&')), action);
    }
    for (const SystemMenuItem& item : kSystemMenu) {
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = item.qtText ? qtItems.value(QLatin1String(item.qtText)) : nullptr;
        if (!action)
            action = new QAction(menu);
        // Replaces Qt's shortcuts too (its Close carries Ctrl+W).
        CMenu::SetItemText(action, item.text);
        action->setData(item.command);
        menu->addAction(action);
        if (item.command == SC_NEXTWINDOW)
            QObject::connect(action, &QAction::triggered, sub, [&mainFrame] { mainFrame.PostCommand(SC_NEXTWINDOW); });
    }
    // Qt's own enabling depends on the way the window reached its state.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, sub] {
        const bool minimized = sub->isMinimized(), maximized = sub->isMaximized();
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                action->setEnabled(SystemCommandEnabled(CMenu::CommandOf(action), minimized, maximized));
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
    auto* main = dynamic_cast<CMDIFrameWnd*>(cs.pParent);
    QMdiArea* client = main ? main->GetMDIClient() : nullptr;
    // Made inside the client from the start: it takes the main window's icon
    // until it gets its own, where a window without a parent would have the
    // style load its stock icon for it.
    auto* sub = new CMDIChildHost(this, client ? client->viewport() : nullptr);
    sub->setWidget(new CFrameClient);
    if (client) {
        client->addSubWindow(sub);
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
