/*
 * Sets up a frame window from one resource id: its title, menu, accelerators and icon. The host is
 * a QMainWindow whose central CFrameClient holds the first pane. Commands from menus, accelerators
 * and the idle update all follow one route: the active view, its document, the document's
 * template, the frame, then the application. Work that must run after a menu closes, or that may
 * destroy the window, is queued through Post. Post drops that work when the widget is gone, and
 * PostNcDestroy deletes the frame object itself.
 */
#include "platform/windows/framewnd.h"

#include "platform/application/winapp.h"
#include "platform/core/cmdroute.h"
#include "platform/core/cmdstrings.h"
#include "platform/core/platformstrings.h"
#include "platform/core/stdids.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/document.h"
#include "platform/docview/view.h"
#include "platform/docview/viewcreation.h"
#include "platform/keys/accel.h"
#include "platform/keys/keyfilter.h"
#include "platform/keys/keystate.h"
#include "platform/menus/cmduibridge.h"
#include "platform/menus/menubarmode.h"
#include "platform/menus/menustyle.h"
#include "platform/menus/systemcommands.h"
#include "platform/windows/controlbar.h"
#include "platform/windows/createcontext.h"
#include "platform/windows/framebars.h"
#include "platform/windows/frameclient.h"
#include "platform/windows/frametitle.h"
#include "platform/windows/sharedicon.h"
#include "platform/windows/wndhost.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// The main window's own window, or one of the tool windows it owns (the
// toolbar's floating palette): keys reaching either are the main window's.
bool IsMainWindows(const QWindow* window, const QWindow* main)
{
    // Only Qt::Tool windows whose transient parent is this exact main window count, so dialogs and
    // message boxes fail both tests.
    return window == main || (main && window->type() == Qt::Tool && window->transientParent() == main);
}

}  // namespace

// The bars are built with the frame object, before any window, and keep a reference back to this
// frame.
CFrameWnd::CFrameWnd() : m_bars(std::make_unique<CFrameBars>(*this)) {}
CFrameWnd::~CFrameWnd() = default;

const CRuntimeClass CFrameWnd::runtimeClass = CRuntimeClass::Typed<CFrameWnd, CWnd>("CFrameWnd");

// clang-format off
const CMessageMap CFrameWnd::messageMap{&CWnd::messageMap, {
    CreateMessage<&CFrameWnd::OnCreate>(),
    CommandRange<&CFrameWnd::OnBarCheck>(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR),
    UpdateCommandRange<&CFrameWnd::OnUpdateControlBarMenu>(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR),
    UpdateCommandRange<&CFrameWnd::OnUpdateKeyIndicator>(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL),
}};
// clang-format on

bool CFrameWnd::LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_dwStyle = style;
    const std::string title = AfxLoadString(id).value_or(std::string());
    // Only the text before the first newline becomes the title. A string with no newline is used
    // whole, and a missing string gives an empty title.
    m_strTitle = title.substr(0, title.find('\n'));
    if (!LoadFrameMenu(id))
        return false;
    m_accelerators = AfxFindAccelerators(id);

    if (!CreateEx(style, m_strTitle, CREATESTRUCT::kUseDefault, CREATESTRUCT::kUseDefault, CREATESTRUCT::kUseDefault,
                  CREATESTRUCT::kUseDefault, parent, 0, context)) {
        // A failed creation drops the menu loaded above, so no default menu is left behind.
        m_menuDefault.reset();
        return false;
    }
    // The icon and the menu bar need the host window, so they come after CreateEx.
    SetFrameIcon(id);
    SetMenuBar(m_menuDefault.get());
    return true;
}

bool CFrameWnd::LoadFrameMenu(UINT id)
{
    auto menu = std::make_unique<CMenu>();
    CMenu* loaded = menu.get();
    // The callbacks hold the raw pointer taken before ownership moves into m_menuDefault; moving
    // the unique_ptr leaves the CMenu at the same address.
    if (!menu->LoadMenu(id, MenuCallbacks(loaded)))
        return false;
    m_menuDefault = std::move(menu);
    return true;
}

QWidget* CFrameWnd::CreateHost(CREATESTRUCT& cs)
{
    auto* window = new CWndHost<QMainWindow>(this);
    window->setCentralWidget(new CFrameClient);
    if (cs.cx == CREATESTRUCT::kUseDefault || cs.cy == CREATESTRUCT::kUseDefault) {
        // The system's default size: three quarters of the work area; the
        // window manager picks the position.
        if (QScreen* screen = window->screen()) {
            const QSize area = screen->availableGeometry().size();
            // For example, a 1920x1080 available area gives a 1440x810 window.
            window->resize(area.width() * 3 / 4, area.height() * 3 / 4);
        }
    }
    return window;
}

void CFrameWnd::SetFrameIcon(UINT id)
{
    if (const QIcon icon = AfxLoadIcon(id); !icon.isNull())
        GetWidget()->setWindowIcon(icon);
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs)
{
    // Creation fails with -1 when the client, such as the context's view, cannot be made.
    if (!OnCreateClient(cs, cs->lpCreateParams))
        return -1;
    RecalcLayout();
    // The idle prompt, once the bars that show it exist.
    Post([this] { OnMenuClosed(); });
    return 0;
}

bool CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    // The default client: one view of the context's class filling the frame.
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    // With no view class the client stays empty and creation still succeeds.
    return true;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    // Empty until the layout places it.
    return AfxCreateView(context ? context->m_pNewViewClass : nullptr, context, this, id, CRect{},
                         WS_CHILD | WS_VISIBLE);
}

void CFrameWnd::RecalcLayout()
{
    const QWidget* client = GetClientWidget();
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST); pane && client) {
        // For example, a 400x300 client with the edge places the pane from (2,2) to (398,298). The
        // max keeps the far corner from falling before the near one on a tiny client.
        const int edge = m_clientEdge ? CFrameClient::kEdge : 0;
        pane->MoveWindow({edge, edge, std::max(client->width() - edge, edge), std::max(client->height() - edge, edge)});
    }
}

void CFrameWnd::ModifyClientEdge(bool on)
{
    if (m_clientEdge == on)
        return;
    m_clientEdge = on;
    RecalcLayout();
    // The client is repainted because CFrameClient draws the sunken edge itself.
    if (QWidget* client = GetClientWidget())
        client->update();
}

QWidget* CFrameWnd::GetClientWidget() const
{
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    return window ? window->centralWidget() : nullptr;
}

void CFrameWnd::SetActiveView(CView* view, bool notify)
{
    CView* previous = m_pViewActive;
    m_pViewActive = view;
    // With notify false only the pointer changes and no view is told.
    if (notify && view)
        view->OnActivateView(true, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, bool makeVisible)
{
    // 1. The first pane is the active view: where the panes lie in a
    //    splitter, the view nested inside it that carries the same identifier.
    if (!m_pViewActive) {
        if (auto* view = dynamic_cast<CView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST)))
            SetActiveView(view, false);
    }
    // 2. Every view of this window gets its initial update.
    if (doc) {
        // The loop runs over a local copy, so views added or removed during an initial update do
        // not disturb it.
        const std::vector<CView*> views = doc->GetViews();
        for (CView* view : views) {
            // Views of the document in other frames are left to those frames.
            if (view->GetParentFrame() == this)
                view->OnInitialUpdate();
        }
    }
    // 3. Shown and activated; the active view takes the focus.
    if (makeVisible) {
        ActivateFrame();
        if (m_pViewActive)
            m_pViewActive->OnActivateView(true, m_pViewActive, m_pViewActive);
    }
    if (doc)
        doc->UpdateFrameCounts();
    OnUpdateFrameTitle(true);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // The default, -1, means a plain show; any other value is passed on as the show command.
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    if (QWidget* widget = GetWidget()) {
        widget->raise();
        widget->activateWindow();
    }
}

void CFrameWnd::SetMenuBar(CMenu* menu)
{
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    // Setting the shown menu again does nothing, so the bar is not rebuilt on each call.
    if (!window || menu == m_pMenuShown)
        return;
    m_pMenuShown = menu;
    QMenuBar* bar = window->menuBar();
    if (bar->style() != AfxMenuStyle())
        bar->setStyle(AfxMenuStyle());
    // The bar is emptied and then refilled with the menu's popups; a null menu leaves it empty.
    bar->clear();
    if (menu) {
        for (QMenu* popup : menu->Popups())
            bar->addMenu(popup);
    }
}

void CFrameWnd::GetCommandRoute(std::vector<CCmdTarget*>& route)
{
    // The order sets priority. Without an active view the route starts at the frame.
    if (CView* view = m_pViewActive) {
        route.push_back(view);
        if (CDocument* doc = view->GetDocument()) {
            route.push_back(doc);
            route.push_back(doc->GetDocTemplate());
        }
    }
    route.push_back(this);
    route.push_back(AfxGetApp());
}

std::vector<CCmdTarget*> CFrameWnd::CommandTargets()
{
    std::vector<CCmdTarget*> targets;
    targets.reserve(CommandRoute::kMaxRemembered);
    GetCommandRoute(targets);
    return targets;
}

bool CFrameWnd::OnCommand(UINT id)
{
    // SC_KEYMENU never reaches the handler chain. It toggles the menu bar's keyboard mode when a
    // menu is shown, and is reported handled either way.
    if (id == SC_KEYMENU) {
        if (auto* window = qobject_cast<QMainWindow*>(GetWidget()); window && m_pMenuShown)
            AfxToggleMenuBarKeyboardMode(window->menuBar());
        return true;
    }
    return AfxExecuteCommand(CommandTargets(), id);
}

void CFrameWnd::PostCommand(UINT id)
{
    // Like a posted command message: the menu has closed by the time it runs,
    // and the handler may destroy the window, menu or bar it came from.
    Post([this, id] { OnCommand(id); });
}

void CFrameWnd::Post(std::function<void()> work)
{
    // QPointer turns null when the widget is destroyed, so work queued for a closed frame is
    // dropped.
    QPointer<QWidget> widget = GetWidget();
    // The lambda is queued on the application object, so it runs on a later turn of the event
    // loop, after the caller has returned.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [widget, work = std::move(work)] {
            if (widget)
                work();
        },
        Qt::QueuedConnection);
}

void CFrameWnd::UpdateMenuPopup(CMenu& menu, QMenu* popup)
{
    const std::vector<CCmdTarget*> targets = CommandTargets();
    const CommandRoute route(targets);
    const QList<QAction*> items = popup->actions();
    for (QAction* item : items) {
        // items is a copy taken before the loop, so an item that an earlier update removed from
        // the popup is skipped. Separators and submenus take no update.
        if (item->isSeparator() || item->menu() || !popup->actions().contains(item))
            continue;
        CMenuItemCmdUI ui(menu, popup, item);
        AfxUpdateCommand(route, ui, true);
        // Only an item the update did not replace gets the CCmdUI state applied.
        if (!ui.Replaced())
            AfxApplyCmdUI(ui, item);
    }
}

std::optional<UINT> CFrameWnd::TranslateKey(const KeyStroke& key) const
{
    if (m_accelerators) {
        // The frame's own accelerators come first. The menu bar's keys are tried only after they
        // fail, and only while a menu is shown.
        if (const std::optional<UINT> command = AfxTranslateAccelerator(m_accelerators->entries, key))
            return command;
    }
    if (!m_pMenuShown)
        return std::nullopt;
    return AfxTranslateAccelerator(AfxMenuBarKeys(), key);
}

bool CFrameWnd::TakeKeyForMainFrame(QWindow* window, const KeyStroke& key)
{
    auto* frame = AfxDynamicDowncast<CFrameWnd>(AfxGetMainWnd());
    // Keys in dialogs and message boxes are theirs.
    if (!frame || !frame->GetWidget() || !IsMainWindows(window, frame->GetWidget()->windowHandle()))
        return false;
    const std::optional<UINT> command = frame->TranslateKey(key);
    if (command == SC_KEYMENU) {
        // The menu bar takes the keyboard at once, as it does for Alt: keys
        // typed right after F10, already queued, are the bar's.
        frame->OnCommand(*command);
    } else if (command) {
        // Taken now, run once this event has returned (PostCommand).
        frame->PostCommand(*command);
    }
    // The result is true as soon as the key maps to a command, even when that command runs later.
    return command.has_value();
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (m_dwStyle & FWS_ADDTOTITLE)
        OnUpdateFrameTitle(true);
    // The same vector is cleared and reused on each idle pass, keeping its capacity.
    std::vector<CCmdTarget*>& route = IdleRoute();
    GetCommandRoute(route);
    m_bars->OnIdleUpdate(CommandRoute(route));
}

std::vector<CCmdTarget*>& CFrameWnd::IdleRoute()
{
    m_idleRoute.clear();
    return m_idleRoute;
}

void CFrameWnd::EnableDocking(DWORD dockStyle)
{
    m_bars->EnableDocking(dockStyle);
}

void CFrameWnd::DockControlBar(CControlBar* bar)
{
    m_bars->Dock(bar);
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show, bool)
{
    m_bars->Show(bar, show);
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    return m_bars->Find(id);
}

void CFrameWnd::SetMessageText(std::string_view text)
{
    m_bars->SetMessageText(text);
}

void CFrameWnd::SetMessageText(UINT id)
{
    SetMessageText(AfxLoadCommandPrompt(id));
}

void CFrameWnd::OnMenuSelect(UINT id)
{
    if (id == 0) {
        // An id of 0 means no item, and it clears the pane.
        SetMessageText(std::string_view());
    } else if (id >= AFX_IDM_FIRST_MDICHILD) {
        // Every id from AFX_IDM_FIRST_MDICHILD up shares one prompt. In the next branch system
        // commands go by sixteens, so kFirstSystemCommand + 0x25 takes AFX_IDS_SCFIRST + 2.
        SetMessageText(AfxLoadString(AFX_IDS_MDICHILD).value_or(std::string()));
    } else if (id >= kFirstSystemCommand && id < 0xF1F0) {
        // System commands: the platform's prompts, one per sixteen numbers.
        SetMessageText(AfxLoadString(AFX_IDS_SCFIRST + (id - kFirstSystemCommand) / 16).value_or(std::string()));
    } else {
        SetMessageText(id);
    }
}

void CFrameWnd::OnMenuClosed()
{
    SetMessageText(AfxLoadString(AFX_IDS_IDLEMESSAGE).value_or(std::string()));
}

CMenu::Callbacks CFrameWnd::MenuCallbacks(CMenu* menu)
{
    return {
        [this](UINT command) { PostCommand(command); },
        [this, menu](QMenu* popup) { UpdateMenuPopup(*menu, popup); },
        [this](UINT id) { OnMenuSelect(id); },
        [this] { OnMenuClosed(); },
    };
}

bool CFrameWnd::OnBarCheck(UINT id)
{
    CControlBar* bar = GetControlBar(id);
    // An id with no bar returns false, leaving the command unhandled here.
    if (!bar)
        return false;
    // The bar is toggled: a shown bar is hidden and a hidden one shown.
    ShowControlBar(bar, !bar->IsVisible(), false);
    return true;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // A document window has no bars of its own: the main frame answers.
    if (CControlBar* bar = GetControlBar(pCmdUI->m_nID)) {
        pCmdUI->Enable(true);
        pCmdUI->SetCheck(bar->IsVisible() ? 1 : 0);
    } else {
        pCmdUI->ContinueRouting();
    }
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    const std::optional<LockKey> key = AfxLockKeyOfIndicator(pCmdUI->m_nID);
    // The indicator is enabled only when it names a lock key whose state is known and on; an
    // unknown state counts as off.
    pCmdUI->Enable(key && AfxGetLockKeyState(*key).value_or(false));
}

void CFrameWnd::OnUpdateFrameTitle(bool addToTitle)
{
    (void)addToTitle;
    // With no document title the result is m_strTitle unchanged.
    const std::string title = AfxComposeFrameTitle(m_strTitle, std::nullopt);
    // The text is set only on a change, since the idle pass calls this every time under
    // FWS_ADDTOTITLE.
    if (GetWindowText() != title)
        SetWindowText(title);
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // The main window: every document may object; then a bar still being
        // dragged is let go, all documents close, and the window.
        if (!app->SaveAllModified())
            return;
        m_bars->EndDrags();
        // The window is hidden first, so it is no longer on screen while the documents close.
        ShowWindow(SW_HIDE);
        app->CloseAllDocuments(false);
        DestroyWindow();
        return;
    }
    // For any other frame, the active document may refuse the close.
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    // The document's last window: closing it closes the document.
    if (doc && doc->m_bAutoDelete) {
        const auto& views = doc->GetViews();
        // The document closes only when every one of its views is in this frame; an empty view
        // list also passes.
        const bool onlyHere =
            std::all_of(views.begin(), views.end(), [this](CView* v) { return v->GetParentFrame() == this; });
        if (onlyHere) {
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

bool CFrameWnd::WindowProc(QEvent* event)
{
    // Key filtering is installed as a top-level frame shows; a Show on a child frame is passed by.
    if (event->type() == QEvent::Show && GetWidget()->isWindow())
        AfxFilterKeysOf(GetWidget()->windowHandle());
    if (event->type() == QEvent::Close) {
        // The window must not be destroyed inside its own event handler; the
        // close request runs once the event has returned.
        event->ignore();
        Post([this] { OnClose(); });
        return true;
    }
    return CWnd::WindowProc(event);
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // The app's main-window pointer is cleared before OnMainWindowDestroyed runs.
        app->m_pMainWnd = nullptr;
        app->OnMainWindowDestroyed();
    }
    // The frame deletes itself here. Queued work checks the widget through QPointer before it
    // runs.
    delete this;
}
