// What assistive tools see, walked through Qt's accessibility interfaces as a
// screen reader's bridge walks them: the toolbar's buttons, the status panes,
// the views, the menus; the press actions; the change events, caught by an
// update handler that also makes Qt believe a tool is listening.
#include "appfixture.h"
#include "platform/access/accessfactory.h"
#include "platform/bars/statusbar.h"
#include "platform/bars/toolbar.h"
#include "platform/core/stdids.h"
#include "platform/entry/idlehook.h"
#include "platform/menus/menu.h"
#include "platform/splitter/splitter.h"
#include "platform/windows/createcontext.h"
#include "platform/windows/mdichildwnd.h"
#include "platform/windows/mdiframewnd.h"
#include "tests/widget/plainwnd.h"
#include "views/xview.h"
#include "views/yview.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <vector>

namespace {

struct Step {
    QAccessible::Role role;
    QString name;  // empty: any
};

// The first object down the tree, depth first, that matches `step`.
QAccessibleInterface* Find(QAccessibleInterface* from, const Step& step)
{
    for (int i = 0; from && i < from->childCount(); ++i) {
        QAccessibleInterface* child = from->child(i);
        if (!child)
            continue;
        if (child->role() == step.role && (step.name.isEmpty() || child->text(QAccessible::Name) == step.name))
            return child;
        if (QAccessibleInterface* found = Find(child, step))
            return found;
    }
    return nullptr;
}

QAccessibleInterface* Walk(QAccessibleInterface* from, const std::vector<Step>& path)
{
    for (const Step& step : path)
        from = Find(from, step);
    return from;
}

struct Caught {
    QAccessible::Event type;
    QObject* object;
    int child;
};
std::vector<Caught> g_caught;
bool g_listening = false;

// In the bridge's place, behind the layer's own handler: it catches what a
// screen reader would be told.
void Catch(QAccessibleEvent* event)
{
    if (g_listening)
        g_caught.push_back({event->type(), event->object(), event->child()});
}

class AccessibilityTest : public VantorAppTest {
protected:
    void SetUp() override
    {
        VantorAppTest::SetUp();
        static const bool installed =
            (QAccessible::installUpdateHandler(Catch), AfxInstallAccessibility(AfxRequestIdle), true);
        (void)installed;
        ASSERT_TRUE(Start());
    }

    void TearDown() override
    {
        Listen(false);
        VantorAppTest::TearDown();
    }

    // A tool comes (or goes): Qt's accessibility is on, as the desktop's
    // bridge switches it on for a screen reader, and events are caught.
    void Listen(bool on)
    {
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(platform, nullptr);
        if (on)
            g_caught.clear();
        g_listening = on;
        platform->setActive(on);
        ASSERT_EQ(QAccessible::isActive(), on);
    }

    QAccessibleInterface* Root() const { return QAccessible::queryAccessibleInterface(MainFrame()->GetWidget()); }
    QAccessibleInterface* At(const std::vector<Step>& path) const { return Walk(Root(), path); }

    int Count(QAccessible::Event type, QObject* object, int child) const
    {
        int n = 0;
        for (const Caught& c : g_caught)
            n += c.type == type && c.object == object && c.child == child;
        return n;
    }

    int Documents() const { return int(MainFrame()->GetMDIClient()->subWindowList().size()); }

    CSplitterWnd* ActiveSplitter() const
    {
        return dynamic_cast<CSplitterWnd*>(MainFrame()->MDIGetActive()->GetDlgItem(AFX_IDW_PANE_FIRST));
    }

    CToolBar* ToolBar() const { return dynamic_cast<CToolBar*>(MainFrame()->GetControlBar(AFX_IDW_TOOLBAR)); }
    CStatusBar* StatusBar() const { return dynamic_cast<CStatusBar*>(MainFrame()->GetControlBar(AFX_IDW_STATUS_BAR)); }
};

const Step kToolBar{QAccessible::ToolBar, "Standard"};
const Step kStatusBar{QAccessible::StatusBar, {}};
const Step kMenuBar{QAccessible::MenuBar, {}};

struct Row {
    const char* name;
    std::vector<Step> path;
    QAccessible::Role role;
    QString text;  // the name
    bool disabled;
};

void CheckRows(QAccessibleInterface* root, const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QAccessibleInterface* found = Walk(root, row.path);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->role(), row.role);
        EXPECT_EQ(found->text(QAccessible::Name).toStdString(), row.text.toStdString());
        EXPECT_EQ(bool(found->state().disabled), row.disabled);
    }
}

TEST_F(AccessibilityTest, ToolbarStatusAndMenusAreNamedWithNoDocumentOpen)
{
    Send(ID_FILE_CLOSE);  // the document the start opened
    ASSERT_EQ(Documents(), 0);
    CheckRows(
        Root(),
        {
            {"the toolbar", {kToolBar}, QAccessible::ToolBar, "Standard", false},
            {"New", {kToolBar, {QAccessible::PushButton, "New"}}, QAccessible::PushButton, "New", false},
            {"Save has no document",
             {kToolBar, {QAccessible::PushButton, "Save"}},
             QAccessible::PushButton,
             "Save",
             true},
            {"Cut has no document", {kToolBar, {QAccessible::PushButton, "Cut"}}, QAccessible::PushButton, "Cut", true},
            {"Print, named though it shows no tip",
             {kToolBar, {QAccessible::PushButton, "Print"}},
             QAccessible::PushButton,
             "Print",
             true},
            {"message pane", {kStatusBar, {QAccessible::StaticText, {}}}, QAccessible::StaticText, "Ready", false},
            {"File", {kMenuBar, {QAccessible::MenuItem, "File"}}, QAccessible::MenuItem, "File", false},
            {"File > New without its tab",
             {kMenuBar, {QAccessible::MenuItem, "File"}, {QAccessible::MenuItem, "New"}},
             QAccessible::MenuItem,
             "New",
             false},
        });
}

TEST_F(AccessibilityTest, ToolbarHasOneChildPerSlotInTheBarsOrder)
{
    QAccessibleInterface* bar = At({kToolBar});
    ASSERT_NE(bar, nullptr);
    const CToolBar* toolBar = ToolBar();
    ASSERT_EQ(bar->childCount(), toolBar->GetCount());
    for (int i = 0; i < bar->childCount(); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* slot = bar->child(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot, bar->child(i)) << "a child keeps its identity";
        EXPECT_EQ(bar->indexOfChild(slot), i);
        EXPECT_EQ(slot->parent(), bar);
        EXPECT_EQ(slot->role(), toolBar->GetItemID(i) ? QAccessible::PushButton : QAccessible::Separator);
        if (toolBar->GetItemID(i) != 0) {
            EXPECT_EQ(bar->childAt(slot->rect().center().x(), slot->rect().center().y()), slot);
        }
    }
    QAccessibleInterface* save = Find(bar, {QAccessible::PushButton, "Save"});
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(QAccessible::Description).toStdString(), "Save the active document");
    QAccessibleInterface* print = Find(bar, {QAccessible::PushButton, "Print"});
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(QAccessible::Description).toStdString(), "") << "Print has no prompt";
}

// A screen reader's bridge tells an item's key binding from this text (the
// mnemonic's "Alt+N" before the items had real shortcuts).
TEST_F(AccessibilityTest, MenuItemsCarryTheirShortcutAsTheirKeyBinding)
{
    struct ItemRow {
        const char* popup;
        const char* item;
        const char* keys;
    };
    const ItemRow rows[] = {
        {"File", "New", "Ctrl+N"},
        {"File", "Save", "Ctrl+S"},
        {"Edit", "Undo", "Ctrl+Z"},
        {"Edit", "Paste", "Ctrl+V"},
    };
    for (const ItemRow& row : rows) {
        SCOPED_TRACE(row.item);
        QAccessibleInterface* item =
            At({kMenuBar, {QAccessible::MenuItem, row.popup}, {QAccessible::MenuItem, row.item}});
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Accelerator).toStdString(), row.keys);
    }
}

TEST_F(AccessibilityTest, PressingNewThroughItsActionsOpensADocument)
{
    const int before = Documents();
    QAccessibleInterface* item = At({kMenuBar, {QAccessible::MenuItem, "File"}, {QAccessible::MenuItem, "New"}});
    ASSERT_NE(item, nullptr);
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Idle();
    EXPECT_EQ(Documents(), before + 1) << "the menu item";

    QAccessibleInterface* button = At({kToolBar, {QAccessible::PushButton, "New"}});
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_EQ(button->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Documents(), before + 1) << "posted like a click, run once the event has returned";
    Idle();
    EXPECT_EQ(Documents(), before + 2) << "the toolbar button";
}

TEST_F(AccessibilityTest, PressingADisabledButtonDoesNothing)
{
    Send(ID_FILE_CLOSE);
    QAccessibleInterface* save = At({kToolBar, {QAccessible::PushButton, "Save"}});
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->actionInterface()->actionNames().isEmpty());
    save->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Idle();
    EXPECT_TRUE(dialogs.empty()) << "Save ran with no document";
}

TEST_F(AccessibilityTest, ViewIsADocumentNamedAfterItsWindowWithTheGreetingAsText)
{
    QAccessibleInterface* view = At({{QAccessible::Document, "Vantor1"}});
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->textInterface(), nullptr);
    EXPECT_EQ(view->textInterface()->text(0, -1).toStdString(), "Hello, World!");
    EXPECT_EQ(view->textInterface()->characterCount(), 13);
    EXPECT_EQ(view->textInterface()->text(7, 12).toStdString(), "World");
    EXPECT_TRUE(view->state().focusable);
}

TEST_F(AccessibilityTest, FigureViewsAreGraphicsNamedAfterTheirFigure)
{
    struct FigureRow {
        const CRuntimeClass& cls;
        const char* name;
    };
    const FigureRow rows[] = {{CXView::runtimeClass, "X figure"}, {CYView::runtimeClass, "Y figure"}};
    for (const FigureRow& row : rows) {
        SCOPED_TRACE(row.name);
        CPlainWnd parent;
        ASSERT_TRUE(parent.Create({120, 80}));
        auto* view = dynamic_cast<CView*>(row.cls.CreateObject());
        CCreateContext context;
        ASSERT_TRUE(view &&
                    view->Create(WS_CHILD | WS_VISIBLE, {0, 0, 120, 80}, &parent, AFX_IDW_PANE_FIRST, &context));
        QAccessibleInterface* figure = QAccessible::queryAccessibleInterface(view->GetWidget());
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->role(), QAccessible::Graphic);
        EXPECT_EQ(figure->text(QAccessible::Name).toStdString(), row.name);
        EXPECT_EQ(figure->textInterface(), nullptr);
        parent.DestroyWindow();
    }
}

TEST_F(AccessibilityTest, SplitWindowsBarIsASplitterWhoseValueIsTheLeftPanesWidth)
{
    QAccessibleInterface* bar = At({{QAccessible::Splitter, {}}});
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(QAccessible::Name).toStdString(), "Vantor1") << "named after its window, as the panes are";
    CSplitterWnd* splitter = ActiveSplitter();
    ASSERT_NE(splitter, nullptr);
    splitter->GetWidget()->resize(400, 300);
    QAccessibleValueInterface* value = bar->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 100) << "a new window's left pane";
    // The inside is 396 wide, but a left pane wider than 388 leaves too little
    // for the right one, which collapses: the left then takes 391.
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 391);

    // A tool moves the bar as a drag would; the move is told back.
    Listen(true);
    value->setCurrentValue(250);
    EXPECT_EQ(splitter->GetPane(0, 0)->GetWidget()->width(), 250);
    EXPECT_EQ(value->currentValue().toInt(), 250);
    EXPECT_EQ(Count(QAccessible::ValueChanged, splitter->GetWidget(), -1), 1);
    value->setCurrentValue(390);
    EXPECT_EQ(value->currentValue().toInt(), value->maximumValue().toInt()) << "past the last both-pane width";
    Listen(false);
}

// The bar stays put until Enter, but a screen reader hears each step of the
// outline, and Esc tells the value back to where the bar is.
TEST_F(AccessibilityTest, KeyboardMoveOfTheBarTellsTheOutlinesPlace)
{
    CSplitterWnd* splitter = ActiveSplitter();
    ASSERT_NE(splitter, nullptr);
    splitter->GetWidget()->resize(400, 300);
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(splitter->GetWidget())->valueInterface();
    ASSERT_NE(value, nullptr);
    QWidget* leftPane = splitter->GetPane(0, 0)->GetWidget();
    Listen(true);
    struct StepRow {
        const char* name;
        std::function<void()> act;
        int value;   // what the tool reads
        int events;  // value events so far
        int pane;    // the left pane's real width
    };
    const StepRow rows[] = {
        {"Split starts the move, no step yet", [this] { Send(ID_WINDOW_SPLIT); }, 100, 0, 100},
        {"Right", [this] { PressKey(Qt::Key_Right); }, 116, 1, 100},
        {"Ctrl+Right", [this] { PressKey(Qt::Key_Right, Qt::ControlModifier); }, 117, 2, 100},
        {"Esc: back to the bar", [this] { PressKey(Qt::Key_Escape); }, 100, 3, 100},
        {"Split again", [this] { Send(ID_WINDOW_SPLIT); }, 100, 3, 100},
        {"Left", [this] { PressKey(Qt::Key_Left); }, 84, 4, 100},
        {"Enter: the bar follows, nothing more to tell", [this] { PressKey(Qt::Key_Return); }, 84, 4, 84},
    };
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        EXPECT_EQ(value->currentValue().toInt(), row.value);
        EXPECT_EQ(Count(QAccessible::ValueChanged, splitter->GetWidget(), -1), row.events);
        EXPECT_EQ(leftPane->width(), row.pane);
    }

    // As far right as the outline goes: it is told where Enter puts the bar,
    // the right pane collapsed, within the range.
    Send(ID_WINDOW_SPLIT);
    for (int i = 0; i < 30; ++i)
        PressKey(Qt::Key_Right);
    EXPECT_EQ(value->currentValue().toInt(), value->maximumValue().toInt());
    EXPECT_EQ(leftPane->width(), 84);
    const int told = Count(QAccessible::ValueChanged, splitter->GetWidget(), -1);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(leftPane->width(), value->maximumValue().toInt());
    EXPECT_EQ(Count(QAccessible::ValueChanged, splitter->GetWidget(), -1), told) << "Enter told the same value again";
    EXPECT_FALSE(splitter->IsTracking());
}

TEST_F(AccessibilityTest, PromptChangeSendsNameChangedOnceForItsPane)
{
    QAccessibleInterface* pane = At({kStatusBar, {QAccessible::StaticText, {}}});
    ASSERT_NE(pane, nullptr);
    Listen(true);
    QWidget* bar = StatusBar()->GetWidget();
    MainFrame()->SetMessageText(ID_FILE_NEW);
    EXPECT_EQ(pane->text(QAccessible::Name).toStdString(), "Create a new document");
    EXPECT_EQ(Count(QAccessible::NameChanged, bar, 0), 1);
    MainFrame()->SetMessageText(ID_FILE_NEW);
    EXPECT_EQ(Count(QAccessible::NameChanged, bar, 0), 1) << "the same prompt again is no change";
}

TEST_F(AccessibilityTest, IndicatorGoingOnOrOffSendsNameChanged)
{
    CStatusBar* bar = StatusBar();
    const int caps = bar->CommandToIndex(ID_INDICATOR_CAPS);
    ASSERT_GE(caps, 0);
    QAccessibleInterface* pane = At({kStatusBar})->child(caps);
    ASSERT_NE(pane, nullptr);
    Listen(true);
    const UINT style = bar->GetPaneStyle(caps);
    bar->SetPaneStyle(caps, style ^ SBPS_DISABLED);
    EXPECT_EQ(Count(QAccessible::NameChanged, bar->GetWidget(), caps), 1);
    EXPECT_EQ(pane->text(QAccessible::Name).isEmpty(), !(style & SBPS_DISABLED)) << "a disabled pane shows nothing";
}

TEST_F(AccessibilityTest, ButtonStateEventsOnlyWhenTheIdlePassChangesAButton)
{
    Send(ID_FILE_CLOSE);
    Listen(true);
    const CToolBar* bar = ToolBar();
    const int save = bar->CommandToIndex(ID_FILE_SAVE);
    Idle();
    EXPECT_EQ(Count(QAccessible::StateChanged, bar->GetWidget(), save), 0) << "nothing changed";
    Send(ID_FILE_NEW);  // Save now has a handler
    EXPECT_TRUE(bar->IsButtonEnabled(save));
    EXPECT_EQ(Count(QAccessible::StateChanged, bar->GetWidget(), save), 1);
    Idle();
    EXPECT_EQ(Count(QAccessible::StateChanged, bar->GetWidget(), save), 1) << "a pass that changes nothing is silent";
}

TEST_F(AccessibilityTest, RenamedWindowsViewTellsItsNewName)
{
    QAccessibleInterface* view = At({{QAccessible::Document, "Vantor1"}});
    ASSERT_NE(view, nullptr);
    QObject* first = view->object();
    Listen(true);
    CSplitterWnd* splitter = ActiveSplitter();
    ASSERT_NE(splitter, nullptr);
    Send(ID_WINDOW_NEW);  // the first window becomes Vantor1:1
    EXPECT_EQ(view->text(QAccessible::Name).toStdString(), "Vantor1:1");
    EXPECT_GE(Count(QAccessible::NameChanged, first, -1), 1);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(splitter->GetWidget());
    EXPECT_EQ(bar->text(QAccessible::Name).toStdString(), "Vantor1:1");
    EXPECT_GE(Count(QAccessible::NameChanged, splitter->GetWidget(), -1), 1) << "the bar is renamed too";
}

// A screen reader speaks every focus it is told of: a new window's left pane
// must be the only one, not after the previous window's pane, which Qt named
// as it cleared that pane's focus.
TEST_F(AccessibilityTest, NewDocumentTellsOnlyItsOwnPaneAsFocused)
{
    QWidget* window = MainFrame()->GetWidget();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    struct WayRow {
        const char* name;
        std::function<void()> act;
    };
    const WayRow rows[] = {
        {"the command", [this] { Send(ID_FILE_NEW); }},
        {"Ctrl+N",
         [this] {
             PressKey(Qt::Key_N, Qt::ControlModifier);
             Idle();
         }},
        {"File > New pressed by the tool",
         [this] {
             QAccessibleInterface* item =
                 At({kMenuBar, {QAccessible::MenuItem, "File"}, {QAccessible::MenuItem, "New"}});
             ASSERT_NE(item, nullptr);
             item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             Idle();
         }},
        // The menu bar hands the focus back to the old pane as the menu
        // closes, before the chosen command runs.
        {"Alt+F, N",
         [this] {
             PressKey(Qt::Key_F, Qt::AltModifier);
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);
             Idle();
         }},
    };
    for (const WayRow& row : rows) {
        SCOPED_TRACE(row.name);
        const int before = Documents();
        Listen(true);
        row.act();
        ASSERT_EQ(Documents(), before + 1);
        QWidget* pane = MainFrame()->MDIGetActive()->GetActiveView()->GetWidget();
        std::vector<QObject*> focused;
        for (const Caught& c : g_caught) {
            // (A menu's items are told as they are highlighted.)
            if (c.type == QAccessible::Focus && c.child == -1)
                focused.push_back(c.object);
        }
        EXPECT_EQ(focused, std::vector<QObject*>{pane});
        EXPECT_EQ(QApplication::focusWidget(), pane);
        Listen(false);
    }
}

// Without a tool the menus are brought up to date only as they open; with
// one, before each of its requests that follows news (what the entry point
// runs then), so that what it reads from a closed menu is current.
TEST_F(AccessibilityTest, ClosedMenusAreCurrentWhenAToolReadsThem)
{
    Listen(true);
    const auto toolReads = [] { theApplication.UpdateForAssistiveTools(); };
    toolReads();
    CMenu* menu = MainFrame()->GetMenuBar();
    QMenu* windows = menu->WindowPopup();
    ASSERT_NE(windows, nullptr);
    const auto listed = [windows] {
        QStringList texts;
        for (QAction* item : windows->actions()) {
            if (CMenu::CommandOf(item) >= AFX_IDM_FIRST_MDICHILD)
                texts << item->text();
        }
        return texts;
    };
    EXPECT_EQ(listed(), QStringList{"&1 Vantor1"}) << "the window list, with the Window menu never opened";
    const QList<QAction*> items = windows->actions();
    toolReads();
    EXPECT_EQ(windows->actions(), items) << "a read after no change rebuilds nothing (a tool would reread the menu)";

    QAccessibleInterface* toolbarItem =
        At({kMenuBar, {QAccessible::MenuItem, "View"}, {QAccessible::MenuItem, "Toolbar"}});
    ASSERT_NE(toolbarItem, nullptr);
    EXPECT_TRUE(toolbarItem->state().checked) << "View > Toolbar shows the bar is shown";
    // The bar's state is the item's input: hidden by no command at all.
    MainFrame()->ShowControlBar(ToolBar(), false, false);
    toolReads();
    EXPECT_FALSE(toolbarItem->state().checked) << "read after the bar was hidden";
    MainFrame()->ShowControlBar(ToolBar(), true, false);

    Send(ID_FILE_NEW);
    toolReads();
    EXPECT_EQ(listed(), (QStringList{"&1 Vantor1", "&2 Vantor2"})) << "a window opened";

    Send(ID_FILE_CLOSE);
    toolReads();
    EXPECT_EQ(listed(), QStringList{"&1 Vantor1"}) << "a window closed";
}

// Regression: the items' real shortcuts must not fire through Qt's shortcut
// map, which would run a command twice or without its update handler first.
TEST_F(AccessibilityTest, ItemShortcutsNeverFireThemselves)
{
    const int before = Documents();
    QWidget* window = MainFrame()->GetWidget();
    window->activateWindow();
    PressKey(Qt::Key_N, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(Documents(), before + 1) << "Ctrl+N in the frame: one document";

    QMenuBar* bar = qobject_cast<QMainWindow*>(window)->menuBar();
    bar->setFocus(Qt::MenuBarFocusReason);  // the bar has the keyboard, as after Alt
    PressKey(Qt::Key_N, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(Documents(), before + 2) << "Ctrl+N while the menu bar has the keyboard: one more";

    // Opened from the keyboard, the menu leaves the keyboard focus on the bar,
    // where Qt's shortcut map would match the item's shortcut.
    QMenu* file = MainFrame()->GetMenuBar()->Popups().front();
    bar->setFocus(Qt::MenuBarFocusReason);
    file->popup(window->mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(file->isVisible());
    PressKey(Qt::Key_N, Qt::ControlModifier);
    file->close();
    Idle();
    EXPECT_EQ(Documents(), before + 2) << "the open menu keeps Ctrl+N";
}

}  // namespace
