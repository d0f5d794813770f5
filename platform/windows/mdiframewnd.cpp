/*
 * Runs the main frame of a multiple-document program: OnCreateClient puts a QMdiArea in the
 * QMainWindow's central widget, and every other method finds it again through GetMDIClient.
 * Commands, keys and each idle pass's bar updates go first to the active document window
 * (ActiveIn), then to the frame itself through RouteThrough. The window menu's list is rebuilt
 * each time that popup opens, with ids from AFX_IDM_FIRST_MDICHILD in creation order, and
 * OnCommand maps those ids back to windows in the same order. Cascade, Tile and Arrange Icons
 * collect the visible sub-windows and apply rectangles computed by the mdilayout functions.
 */
#include "platform/windows/mdiframewnd.h"

#include "platform/core/cmdroute.h"
#include "platform/core/cmdui.h"
#include "platform/core/qtconvert.h"
#include "platform/core/stdids.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/document.h"
#include "platform/keys/accel.h"
#include "platform/menus/systemcommands.h"
#include "platform/storage/pathname.h"
#include "platform/windows/framebars.h"
#include "platform/windows/frametitle.h"
#include "platform/windows/mdichildwnd.h"
#include "platform/windows/mdilayout.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>

#include <algorithm>

namespace {

// Nine entries at most, so each has a one-digit mnemonic from &1 to &9.
constexpr int kMaxListedWindows = 9;
// The property that marks the separator above the window list.
const char* const kWindowListSeparator = "windowListSeparator";

// The template that makes the windows of `child`'s document: what New Window
// needs of the active document window.
CDocTemplate* TemplateOf(const CMDIChildWnd* child)
{
    // A null window, or a window showing no document, yields no template.
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    return doc ? doc->GetDocTemplate() : nullptr;
}

}  // namespace

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

const CRuntimeClass CMDIFrameWnd::runtimeClass = CRuntimeClass::Typed<CMDIFrameWnd, CFrameWnd>("CMDIFrameWnd");

// clang-format off
const CMessageMap CMDIFrameWnd::messageMap{&CFrameWnd::messageMap, {
    Command<&CMDIFrameWnd::OnWindowNew>(ID_WINDOW_NEW),
    CommandRange<&CMDIFrameWnd::OnMDIWindowCmd>(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT),
    UpdateCommandRange<&CMDIFrameWnd::OnUpdateMDIWindowCmd>(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT),
}};
// clang-format on

bool CMDIFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext*)
{
    // GetWidget must be a QMainWindow: the area is parented to it and becomes its central widget,
    // which is where GetMDIClient looks.
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    auto* client = new QMdiArea(window);
    client->setObjectName(QStringLiteral("mdiclient"));
    client->setFrameShape(QFrame::StyledPanel);
    client->setFrameShadow(QFrame::Sunken);
    window->setCentralWidget(client);
    return true;
}

QMdiArea* CMDIFrameWnd::GetMDIClient() const
{
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    // Null before OnCreateClient has run, or when the central widget is not a QMdiArea.
    return window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    return ActiveIn(GetMDIClient());
}

CMDIChildWnd* CMDIFrameWnd::ActiveIn(const QMdiArea* client)
{
    QMdiSubWindow* sub = client ? client->currentSubWindow() : nullptr;
    // A sub-window that does not belong to a CMDIChildWnd also gives null.
    return sub ? AfxDynamicDowncast<CMDIChildWnd>(CWnd::FromWidget(sub)) : nullptr;
}

void CMDIFrameWnd::MDINext()
{
    if (QMdiArea* client = GetMDIClient())
        client->activateNextSubWindow();
}

void CMDIFrameWnd::MDIPrev()
{
    if (QMdiArea* client = GetMDIClient())
        client->activatePreviousSubWindow();
}

void CMDIFrameWnd::GetCommandRoute(std::vector<CCmdTarget*>& route)
{
    RouteThrough(MDIGetActive(), route);
}

void CMDIFrameWnd::RouteThrough(CMDIChildWnd* child, std::vector<CCmdTarget*>& route)
{
    if (child)
        child->GetCommandRoute(route);
    // The frame's own targets come after the child's, so a handler in the document window wins
    // over the frame's.
    CFrameWnd::GetCommandRoute(route);
}

bool CMDIFrameWnd::OnCommand(UINT id)
{
    switch (id) {
    case SC_NEXTWINDOW:
        MDINext();
        return true;
    case SC_PREVWINDOW:
        MDIPrev();
        return true;
    default:
        break;
    }
    // The window list at the foot of the window menu: the system's own
    // commands. A minimised window chosen there is restored as it comes up.
    if (id >= AFX_IDM_FIRST_MDICHILD) {
        // Creation order, as RefreshWindowList numbers them: AFX_IDM_FIRST_MDICHILD + 2 is the
        // third window created, listed as "&3".
        const QList<QMdiSubWindow*> windows = GetMDIClient()->subWindowList(QMdiArea::CreationOrder);
        const qsizetype index = qsizetype(id - AFX_IDM_FIRST_MDICHILD);
        // An id past the list, as when a window closed after the menu was built, does nothing, yet
        // the command still counts as handled.
        if (index < windows.size()) {
            if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(windows[index]))) {
                // Restored before activation, so the chosen window does not come forward as an
                // icon.
                if (child->IsIconic())
                    child->OnSysCommand(SC_RESTORE);
                child->ActivateFrame();
            }
        }
        return true;
    }
    // The other system commands for document windows are the active one's.
    if (CMDIChildWnd* child = MDIGetActive(); child && id >= kFirstSystemCommand && child->OnSysCommand(id))
        return true;
    // Commands below kFirstSystemCommand, and system commands the active window refuses, go along
    // the ordinary route.
    return CFrameWnd::OnCommand(id);
}

void CMDIFrameWnd::UpdateMenuPopup(CMenu& menu, QMenu* popup)
{
    // The base class updates the popup's items first; the window list is then rebuilt below them.
    CFrameWnd::UpdateMenuPopup(menu, popup);
    if (popup == menu.WindowPopup())
        RefreshWindowList(menu, popup);
}

void CMDIFrameWnd::RefreshWindowList(CMenu& menu, QMenu* popup)
{
    std::vector<CMenuItemSpec> items;
    const QList<QMdiSubWindow*> windows = GetMDIClient()->subWindowList(QMdiArea::CreationOrder);
    const QMdiSubWindow* current = GetMDIClient()->currentSubWindow();
    // Windows after the ninth are left off the list.
    for (qsizetype i = 0; i < windows.size() && i < kMaxListedWindows; ++i) {
        const std::string title = windows[i]->windowTitle().toStdString();
        items.push_back(
            {UINT(AFX_IDM_FIRST_MDICHILD + i), "&" + std::to_string(i + 1) + " " + AfxMenuLabelText(title), true});
    }
    // The separator is found by its property, so opening the menu again does not add a second one.
    QAction* separator = nullptr;
    for (QAction* action : popup->actions()) {
        if (action->property(kWindowListSeparator).toBool())
            separator = action;
    }
    // The separator goes when the last window closes and comes back with the first; otherwise it
    // stays.
    if (items.empty() && separator) {
        popup->removeAction(separator);
        separator->deleteLater();
    } else if (!items.empty() && !separator) {
        popup->addSeparator()->setProperty(kWindowListSeparator, true);
    }
    // The list owns every id from AFX_IDM_FIRST_MDICHILD to 0xFFFF; those items are replaced by
    // the fresh list.
    menu.ReplaceItems(popup, AFX_IDM_FIRST_MDICHILD, 0xFFFF, items);
    for (QAction* action : popup->actions()) {
        const UINT id = CMenu::CommandOf(action);
        if (id >= AFX_IDM_FIRST_MDICHILD) {
            const qsizetype index = qsizetype(id - AFX_IDM_FIRST_MDICHILD);
            action->setCheckable(true);
            // Only the current window's entry is checked; the bound test keeps the index inside
            // this pass's list.
            action->setChecked(index < windows.size() && windows[index] == current);
        }
    }
}

std::optional<UINT> CMDIFrameWnd::TranslateKey(const KeyStroke& key) const
{
    CMDIChildWnd* child = MDIGetActive();
    if (child) {
        if (const std::optional<UINT> command = child->TranslateKey(key))
            return command;
    }
    if (const std::optional<UINT> command = CFrameWnd::TranslateKey(key))
        return command;
    // The standard document-window keys apply only while a document window is active.
    if (!child)
        return std::nullopt;
    return AfxTranslateAccelerator(AfxDocumentWindowKeys(), key);
}

void CMDIFrameWnd::OnUpdateFrameTitle(bool)
{
    // The argument is not used: the title always follows the active document window.
    ComposeTitle(MDIGetActive());
}

void CMDIFrameWnd::ComposeTitle(CMDIChildWnd* child)
{
    std::optional<std::string_view> documentTitle;
    // A maximised window contributes no document title here.
    if (child && !child->IsZoomed()) {
        if (CDocument* doc = child->GetActiveDocument())
            documentTitle = doc->GetTitle();
    }
    // Composed only when its parts changed (each idle pass asks), and set only
    // when the result did: a maximised document window adds its own name to
    // what the window manager shows.
    if (m_titleComposed && m_lastTitleParts.first == m_strTitle && m_lastTitleParts.second == documentTitle)
        return;
    m_titleComposed = true;
    // The document's title is copied into an owned string, so the comparison above does not depend
    // on the view staying valid.
    m_lastTitleParts = {m_strTitle, documentTitle ? std::optional<std::string>(*documentTitle) : std::nullopt};
    const std::string title = AfxComposeFrameTitle(m_strTitle, documentTitle);
    // SetWindowText runs only when the composed text differs from the last one set.
    if (title != m_lastTitle) {
        m_lastTitle = title;
        SetWindowText(title);
    }
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
    // One lookup of the active document window serves the whole pass: the
    // menu bar, the title and the route of the bars' update.
    QMdiArea* client = GetMDIClient();
    CMDIChildWnd* child = ActiveIn(client);
    // The bar shows the active document window's menu, or the frame's own when none is left.
    if (client) {
        // A window without a shared menu leaves the bar unchanged while other windows remain; the
        // frame's default menu returns only when the client holds no sub-windows.
        CMenu* wanted = child ? child->GetSharedMenu() : nullptr;
        if (!wanted && client->subWindowList().isEmpty())
            wanted = m_menuDefault.get();
        if (wanted && wanted != GetMenuBar())
            SetMenuBar(wanted);
    }
    // The title is recomposed on idle only for frames created with FWS_ADDTOTITLE.
    if (m_dwStyle & FWS_ADDTOTITLE)
        ComposeTitle(child);
    std::vector<CCmdTarget*>& route = IdleRoute();
    RouteThrough(child, route);
    Bars().OnIdleUpdate(CommandRoute(route));
}

void CMDIFrameWnd::OnWindowNew()
{
    // Its update enables it only where there is a template to ask.
    CMDIChildWnd* child = MDIGetActive();
    // A non-null template implies a non-null child, so the child is dereferenced only after this
    // test.
    CDocTemplate* tmpl = TemplateOf(child);
    if (!tmpl)
        return;
    CDocument* doc = child->GetActiveDocument();
    // InitialUpdateFrame runs only when a new frame was actually created.
    if (CFrameWnd* frame = tmpl->CreateNewFrame(doc, child))
        tmpl->InitialUpdateFrame(frame, doc);
}

bool CMDIFrameWnd::OnMDIWindowCmd(UINT id)
{
    switch (id) {
    case ID_WINDOW_CASCADE:
        Cascade();
        return true;
    case ID_WINDOW_TILE_HORZ:
        Tile(true);
        return true;
    case ID_WINDOW_TILE_VERT:
        Tile(false);
        return true;
    case ID_WINDOW_ARRANGE:
        ArrangeIcons();
        return true;
    default:
        // Ids inside the mapped range that are not one of these four are reported as not handled.
        return false;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    QMdiArea* client = GetMDIClient();
    const bool anyWindow = client && !client->subWindowList().isEmpty();
    // New Window makes another window through the active one's document and
    // template: a window that shows no document has none to make it with.
    pCmdUI->Enable(anyWindow && (pCmdUI->m_nID != ID_WINDOW_NEW || TemplateOf(MDIGetActive())));
}

void CMDIFrameWnd::Cascade()
{
    QMdiArea* client = GetMDIClient();
    std::vector<QMdiSubWindow*> windows;
    // Bottom of the stack first, so the active window ends on top.
    for (QMdiSubWindow* sub : client->subWindowList(QMdiArea::StackingOrder)) {
        // Hidden and minimised windows keep their places.
        if (sub->isVisible() && !sub->isMinimized())
            windows.push_back(sub);
    }
    if (windows.empty())
        return;
    // The caption height and minimum size are taken from the first window and used for all of
    // them.
    const int caption = client->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front());
    const QSize minimum = windows.front()->minimumSizeHint();
    const std::vector<CRect> rects =
        AfxCascadeRects(ToCRect(client->viewport()->rect()), int(windows.size()), caption, ToCSize(minimum));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Restoring first keeps a maximised window from ignoring the new geometry.
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(ToQRect(rects[i]));
        windows[i]->raise();
    }
}

void CMDIFrameWnd::Tile(bool horizontal)
{
    QMdiArea* client = GetMDIClient();
    std::vector<QMdiSubWindow*> windows;
    int minimized = 0;
    QSize iconSize;
    for (QMdiSubWindow* sub : client->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible())
            continue;
        if (sub->isMinimized()) {
            ++minimized;
            // The icon size comes from the last minimised window found, on the assumption that all
            // icons share it.
            iconSize = sub->size();
        } else {
            windows.push_back(sub);
        }
    }
    if (windows.empty())
        return;
    // Icon rows are reserved along the bottom edge, with the same zero spacing as ArrangeIcons, so
    // tiled windows leave the icons uncovered.
    const CRect area = AfxTileArea(ToCRect(client->viewport()->rect()), minimized, ToCSize(iconSize), 0);
    // For example, five windows tiled horizontally give three rows (ceil of sqrt 5), holding one,
    // two and two windows from the top.
    const std::vector<CRect> rects = AfxTileRects(area, int(windows.size()), horizontal);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(ToQRect(rects[i]));
    }
}

void CMDIFrameWnd::ArrangeIcons()
{
    QMdiArea* client = GetMDIClient();
    std::vector<QMdiSubWindow*> icons;
    for (QMdiSubWindow* sub : client->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isVisible() && sub->isMinimized())
            icons.push_back(sub);
    }
    if (icons.empty())
        return;
    const QSize iconSize = icons.front()->size();
    const std::vector<CPoint> positions =
        AfxArrangeIconPositions(ToCRect(client->viewport()->rect()), int(icons.size()), ToCSize(iconSize), 0);
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i]->move(ToQPoint(positions[i]));
}
