#include "platform/mdichildwnd.h"

#include "platform/document.h"
#include "platform/doctemplate.h"
#include "platform/mdiframewnd.h"
#include "platform/menu.h"
#include "platform/windownumbers.h"
#include "platform/wndhost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLayout>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

const CRuntimeClass& CMDIChildWnd::GetThisClass()
{
    static const auto cls = CRuntimeClass::Typed<CMDIChildWnd, CFrameWnd>("CMDIChildWnd");
    return cls;
}

const CRuntimeClass* CMDIChildWnd::GetRuntimeClass() const
{
    return &GetThisClass();
}

const CMessageMap CMDIChildWnd::messageMap{&CFrameWnd::messageMap, {}};

const CMessageMap* CMDIChildWnd::GetMessageMap() const
{
    return &messageMap;
}

bool CMDIChildWnd::LoadFrameMenu(UINT)
{
    return true;
}

QWidget* CMDIChildWnd::CreateFrameWidget(CREATESTRUCT& cs)
{
    auto* sub = new CWndHost<QMdiSubWindow>(this);
    // The client area: the first pane fills it.
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    sub->setWidget(client);
    if (auto* main = dynamic_cast<CMDIFrameWnd*>(cs.pParent); main && main->GetMDIClient()) {
        main->GetMDIClient()->addSubWindow(sub);
        WatchSystemMenu(sub, *main);
    }
    sub->hide();
    return sub;
}

void CMDIChildWnd::WatchSystemMenu(QMdiSubWindow* sub, CFrameWnd& mainFrame)
{
    QMenu* menu = sub->systemMenu();
    if (!menu)
        return;
    // The system commands the items stand for, so that highlighting one shows
    // its prompt in the main window's status bar.
    struct SystemItem {
        const char* text;
        UINT command;
    };
    static constexpr SystemItem kItems[] = {
        {"Size", 0xF000}, {"Move", 0xF010},  {"Minimize", 0xF020}, {"Maximize", 0xF030},
        {"Close", 0xF060}, {"Restore", 0xF120},
    };
    for (QAction* action : menu->actions()) {
        const QString text = action->text().remove(QLatin1Char('&'));
        for (const SystemItem& item : kItems) {
            if (text == QLatin1String(item.text))
                action->setData(item.command);
        }
    }
    CMenu::WatchPopup(menu, mainFrame.MenuCallbacks(nullptr));
}

void CMDIChildWnd::OnDestroy()
{
    // Left to itself the client area would activate the next window in
    // creation order: the one activated most recently before this comes
    // forward instead, chosen while this one is still there.
    QMdiSubWindow* sub = GetSubWindow();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (area && area->currentSubWindow() == sub) {
        const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.crbegin(); it != history.crend(); ++it) {
            if (*it != sub && (*it)->isVisible()) {
                area->setActiveSubWindow(*it);
                break;
            }
        }
    }
    CFrameWnd::OnDestroy();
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
        // A new window takes three quarters of the client area, placed by the MDI client.
        m_shownBefore = true;
        // The main window may still be hidden, its client area not laid out yet.
        if (QLayout* layout = sub->mdiArea()->window()->layout(); layout && !sub->mdiArea()->isVisible())
            layout->activate();
        // New windows step down and right by a caption height each, starting
        // over at the corner when the next step would leave the area.
        const QSize area = sub->mdiArea()->contentsRect().size();
        const QSize size(area.width() * 3 / 4, area.height() * 3 / 4);
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        const int room = step > 0 ? std::min(area.width() - size.width(), area.height() - size.height()) / step : 0;
        const int index = int(sub->mdiArea()->subWindowList().size()) - 1;
        const int offset = room > 0 ? (index % (room + 1)) * step : 0;
        sub->setGeometry(offset, offset, size.width(), size.height());
    }
    if (nCmdShow == -1)
        sub->show();
    else
        ShowWindow(nCmdShow);
    if (QMdiArea* area = sub->mdiArea())
        area->setActiveSubWindow(sub);
}
