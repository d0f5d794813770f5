// The split document window on real windows made by File New, driven the way
// a user drives it: menu items through the command route, keys through the
// window (so the key filter and the keyboard grab take part), the bar with the
// mouse on the splitter.
#include "appfixture.h"
#include "frames/childframe.h"
#include "platform/core/cmdroute.h"
#include "platform/core/cmdui.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/document.h"
#include "platform/docview/view.h"
#include "platform/docview/viewcreation.h"
#include "platform/drawing/focusrect.h"
#include "platform/menus/menu.h"
#include "platform/splitter/splitterlayout.h"
#include "platform/windows/createcontext.h"
#include "tests/support/printers.h"
#include "tests/widget/plainwnd.h"
#include "views/helloview.h"
#include "views/xview.h"
#include "views/yview.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class SplitWindowTest : public VantorAppTest {
protected:
    void TearDown() override
    {
        AfxSetViewCreationHook({});
        VantorAppTest::TearDown();
    }

    // Starts with one document window in a shown main window of a known size.
    void StartShown()
    {
        ASSERT_TRUE(Start());
        QWidget* main = MainFrame()->GetWidget();
        main->resize(900, 700);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        Idle();
        ASSERT_NE(Child(), nullptr);
        m_template = Child()->GetActiveDocument()->GetDocTemplate();
    }

    std::size_t Documents() const { return m_template->GetDocuments().size(); }

    // Whether the command's update handlers along the active route enable it.
    bool Enabled(UINT id)
    {
        std::vector<CCmdTarget*> route;
        MainFrame()->GetCommandRoute(route);
        CCmdUI ui(id);
        AfxUpdateCommand(route, ui, true);
        return ui.enabled().value_or(false);
    }

    CChildFrame* Child() const { return dynamic_cast<CChildFrame*>(MainFrame()->MDIGetActive()); }
    CSplitterWnd& Splitter() const { return Child()->m_splitter; }
    CView* Pane(int col) const { return dynamic_cast<CView*>(Splitter().GetPane(0, col)); }
    int LeftWidth() const { return Pane(0)->GetWidget()->width(); }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    int WindowCount() const { return int(MainFrame()->GetMDIClient()->subWindowList().size()); }

    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        PressKey(key, mods);
        Idle();
    }

    // The state the menu item of `id` shows when its popup opens.
    struct ItemState {
        bool found = false;
        bool enabled = false;
        bool checked = false;
    };
    ItemState MenuItem(UINT id)
    {
        for (QMenu* popup : MainFrame()->GetMenuBar()->Popups()) {
            emit popup->aboutToShow();
            for (QAction* item : popup->actions()) {
                if (!item->isSeparator() && !item->menu() && CMenu::CommandOf(item) == id)
                    return {true, item->isEnabled(), item->isChecked()};
            }
        }
        return {};
    }

    // Drags the bar with the mouse: pressed `grab` pixels into it, released at `to` (splitter x).
    void DragBar(int to, int grab = 3)
    {
        QWidget* splitter = Splitter().GetWidget();
        const int y = splitter->height() / 2;
        QTest::mousePress(splitter, Qt::LeftButton, {}, {Splitter().GetLayout().bar.left + grab, y});
        QTest::mouseMove(splitter, {to, y});
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, {to, y});
        Idle();
    }

    // Resizes the active window so that its splitter is `width` wide.
    void SetSplitterWidth(int width)
    {
        QMdiSubWindow* sub = Child()->GetSubWindow();
        sub->resize(sub->width() - Splitter().GetWidget()->width() + width, sub->height());
        QApplication::processEvents();
        ASSERT_EQ(Splitter().GetWidget()->width(), width);
    }

    std::vector<CView*> DocumentViews() const { return Child()->GetActiveDocument()->GetViews(); }

private:
    CDocTemplate* m_template = nullptr;
};

}  // namespace

TEST_F(SplitWindowTest, NewWindowShowsGreetingAndXInA100PixelLeftPane)
{
    StartShown();
    CChildFrame* child = Child();
    EXPECT_EQ(child->GetDlgItem(AFX_IDW_PANE_FIRST), &Splitter()) << "the splitter is the frame's first pane";
    EXPECT_FALSE(child->HasClientEdge()) << "the splitter took the frame's sunken edge away";
    EXPECT_EQ(Splitter().GetWidget()->geometry(), child->GetClientWidget()->rect());
    ASSERT_NE(Pane(0), nullptr);
    ASSERT_NE(Pane(1), nullptr);
    EXPECT_TRUE(Pane(0)->IsKindOf(RuntimeClassOf<CHelloView>()));
    EXPECT_TRUE(Pane(1)->IsKindOf(RuntimeClassOf<CXView>()));
    EXPECT_EQ(Pane(0)->GetDlgCtrlID(), 0xE900u);
    EXPECT_EQ(Pane(1)->GetDlgCtrlID(), 0xE901u);

    const int w = Splitter().GetWidget()->width(), h = Splitter().GetWidget()->height();
    ASSERT_GE(w, 112);
    EXPECT_EQ(Pane(0)->GetWidget()->geometry(), QRect(2, 2, 100, h - 4));
    EXPECT_EQ(Pane(1)->GetWidget()->geometry(), QRect(109, 2, w - 4 - 107, h - 4));

    EXPECT_EQ(child->GetActiveView(), Pane(0));
    EXPECT_EQ(Focus(), Pane(0)->GetWidget()) << "the greeting takes the keyboard focus";
    EXPECT_TRUE(MenuItem(ID_SHOW_XVIEW).checked);
    EXPECT_FALSE(MenuItem(ID_SHOW_YVIEW).checked);
    EXPECT_TRUE(MenuItem(ID_WINDOW_SPLIT).enabled);
    EXPECT_EQ(DocumentViews(), (std::vector<CView*>{Pane(0), Pane(1)}));
}

// Each View command replaces the right view by a new one, even of the class
// already shown; the mark follows, the left pane keeps the width the bar gave
// it, and the document holds exactly the greeting and the current figure.
TEST_F(SplitWindowTest, ViewCommandsReplaceTheRightPaneAndTheMarkFollows)
{
    StartShown();
    DragBar(255);  // pressed 3 pixels into the bar: its left edge at 252
    ASSERT_EQ(LeftWidth(), 250);
    CView* greeting = Pane(0);
    struct Row {
        UINT command;
        const CRuntimeClass* shown;
    };
    const Row rows[] = {
        {ID_SHOW_YVIEW, RuntimeClassOf<CYView>()},
        {ID_SHOW_YVIEW, RuntimeClassOf<CYView>()},
        {ID_SHOW_XVIEW, RuntimeClassOf<CXView>()},
        {ID_SHOW_XVIEW, RuntimeClassOf<CXView>()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown->m_lpszClassName);
        const CView* before = Pane(1);
        EXPECT_TRUE(Send(row.command));
        ASSERT_NE(Pane(1), nullptr);
        EXPECT_NE(Pane(1), before) << "a new view, also for the class already shown";
        EXPECT_EQ(Pane(1)->GetRuntimeClass(), row.shown);
        EXPECT_TRUE(Pane(1)->IsWindowVisible());
        EXPECT_EQ(MenuItem(ID_SHOW_XVIEW).checked, row.shown == RuntimeClassOf<CXView>());
        EXPECT_EQ(MenuItem(ID_SHOW_YVIEW).checked, row.shown == RuntimeClassOf<CYView>());
        EXPECT_TRUE(MenuItem(ID_SHOW_XVIEW).enabled && MenuItem(ID_SHOW_YVIEW).enabled);
        EXPECT_EQ(LeftWidth(), 250) << "the moved bar survives the swap";
        EXPECT_EQ(Pane(1)->GetWidget()->x(), 259);
        EXPECT_EQ(DocumentViews(), (std::vector<CView*>{greeting, Pane(1)}));
    }
}

// A View command repaints what changed only: the new view, once, where the old
// one was; the splitter's bar and borders and the greeting stay as they were.
TEST_F(SplitWindowTest, ViewCommandRepaintsTheNewViewAlone)
{
    StartShown();
    struct PaintCounter : QObject {
        std::map<QObject*, int> paints;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints[watched];
            return false;
        }
    } counter;
    for (const UINT command : {ID_SHOW_YVIEW, ID_SHOW_XVIEW}) {
        SCOPED_TRACE(command == ID_SHOW_YVIEW ? "Y" : "X");
        const QRect place = Pane(1)->GetWidget()->geometry();
        qApp->installEventFilter(&counter);
        EXPECT_TRUE(Send(command));
        qApp->removeEventFilter(&counter);
        EXPECT_EQ(Pane(1)->GetWidget()->geometry(), place);
        EXPECT_EQ(counter.paints[Pane(1)->GetWidget()], 1);
        EXPECT_EQ(counter.paints[Pane(0)->GetWidget()], 0);
        EXPECT_EQ(counter.paints[Splitter().GetWidget()], 0);
        counter.paints.clear();
    }
}

TEST_F(SplitWindowTest, SwapLeavesTheFocusInTheLeftPane)
{
    StartShown();
    struct Row {
        const char* name;
        int activeColumn;
    };
    const Row rows[] = {{"right pane active: the left takes over", 1}, {"left pane active: it stays", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Child()->SetActiveView(Pane(row.activeColumn));
        Idle();
        ASSERT_EQ(Focus(), Pane(row.activeColumn)->GetWidget());
        Send(ID_SHOW_YVIEW);
        EXPECT_EQ(Child()->GetActiveView(), Pane(0));
        EXPECT_EQ(Focus(), Pane(0)->GetWidget());
    }
}

TEST_F(SplitWindowTest, NewWindowFromAYWindowStartsInXAt100)
{
    StartShown();
    DragBar(205);
    Send(ID_SHOW_YVIEW);
    CChildFrame* first = Child();
    Send(ID_WINDOW_NEW);
    ASSERT_NE(Child(), first);
    EXPECT_TRUE(Pane(1)->IsKindOf(RuntimeClassOf<CXView>()));
    EXPECT_EQ(Splitter().GetIdealColumnWidth(0), 100);
    EXPECT_EQ(LeftWidth(), 100);
    EXPECT_TRUE(MenuItem(ID_SHOW_XVIEW).checked);
    EXPECT_EQ(Child()->GetActiveDocument(), first->GetActiveDocument());
    MainFrame()->GetMDIClient()->setActiveSubWindow(first->GetSubWindow());
    Idle();
    EXPECT_TRUE(MenuItem(ID_SHOW_YVIEW).checked) << "the menu follows the active window";
}

TEST_F(SplitWindowTest, F6AndShiftF6MoveTheFocusToTheOtherPane)
{
    StartShown();
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        SCOPED_TRACE(mods == Qt::NoModifier ? "F6" : "Shift+F6");
        Key(Qt::Key_F6, mods);
        EXPECT_EQ(Child()->GetActiveView(), Pane(1));
        EXPECT_EQ(Focus(), Pane(1)->GetWidget());
        Key(Qt::Key_F6, mods);
        EXPECT_EQ(Child()->GetActiveView(), Pane(0)) << "twice returns";
        EXPECT_EQ(Focus(), Pane(0)->GetWidget());
    }
    // A click into a pane makes its view active too.
    QTest::mouseClick(Pane(1)->GetWidget(), Qt::LeftButton, {}, {20, 20});
    Idle();
    EXPECT_EQ(Child()->GetActiveView(), Pane(1));
    EXPECT_EQ(Focus(), Pane(1)->GetWidget());
}

// The focus cue: a dotted frame 2 pixels inside the pane with the keyboard,
// shown once the keyboard moves the focus and hidden by a click. Each step's
// picture of each pane is compared with the pane's picture before any cue
// showed: the only pixels changed are the cue's dots, in the text colour, in
// the pane that should show it, so the greeting and the figure are untouched.
TEST_F(SplitWindowTest, KeyboardMovesShowTheFocusCueAndAClickHidesIt)
{
    StartShown();
    const auto shot = [this](int col) {
        return Pane(col)->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain[2] = {shot(0), shot(1)};
    const QRgb text = qRgb(0, 0, 0);
    const auto clickPane = [this](int col) {
        return [this, col] { QTest::mouseClick(Pane(col)->GetWidget(), Qt::LeftButton, {}, {40, 40}); };
    };
    const auto keys = [this](std::vector<Qt::Key> sequence, Qt::KeyboardModifiers mods = {}) {
        return [this, sequence, mods] {
            for (Qt::Key key : sequence)
                Key(key, mods);
        };
    };
    const auto split = [this] { Send(ID_WINDOW_SPLIT); };
    const auto clickBar = [this] {
        QWidget* splitter = Splitter().GetWidget();
        QTest::mouseClick(splitter, Qt::LeftButton, {}, {Splitter().GetLayout().bar.left + 3, 40});
    };
    struct Row {
        const char* name;
        std::vector<std::function<void()>> steps;
        int cue;  // the column that shows it, -1 for none
    };
    const Row rows[] = {
        {"a new window shows none", {}, -1},
        {"F6", {keys({Qt::Key_F6})}, 1},
        {"Shift+F6", {keys({Qt::Key_F6}, Qt::ShiftModifier)}, 0},
        {"a click into the right pane", {clickPane(1)}, -1},
        {"F6 back to the left pane", {keys({Qt::Key_F6})}, 0},
        {"a click into the left pane", {clickPane(0)}, -1},
        // The moves end where they began, so that the panes keep their size.
        {"a keyboard move ended by Enter", {split, keys({Qt::Key_Right, Qt::Key_Left, Qt::Key_Return})}, 0},
        {"a drag of the bar", {[this] { DragBar(Splitter().GetLayout().bar.left + 3); }}, -1},
        {"a keyboard move ended by Esc", {split, keys({Qt::Key_Escape})}, 0},
        {"a keyboard move ended by a click", {split, clickBar}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto& step : row.steps)
            step();
        Idle();
        ASSERT_FALSE(Splitter().IsTracking());
        for (int col : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "column " << col);
            const QImage now = shot(col);
            ASSERT_EQ(now.size(), plain[col].size());
            std::set<std::pair<int, int>> expected;
            if (col == row.cue) {
                for (const CPoint& p : AfxFocusRectPixels({2, 2, now.width() - 2, now.height() - 2})) {
                    if (plain[col].pixel(p.x, p.y) != text)
                        expected.insert({p.x, p.y});
                }
                ASSERT_FALSE(expected.empty());
            }
            std::set<std::pair<int, int>> changed;
            for (int y = 0; y < now.height(); ++y) {
                for (int x = 0; x < now.width(); ++x) {
                    if (now.pixel(x, y) != plain[col].pixel(x, y)) {
                        changed.insert({x, y});
                        EXPECT_EQ(now.pixel(x, y), text) << "at " << x << ", " << y;
                    }
                }
            }
            EXPECT_EQ(changed.size(), expected.size());
            EXPECT_TRUE(changed == expected);
        }
    }
}

// Tab and Shift+Tab took the focus off both panes onto the document window's
// frame, where nothing showed it. In a pane they leave it there.
TEST_F(SplitWindowTest, KeysTypedInAPaneStayInIt)
{
    StartShown();
    // Counts the key events that reach the widgets round the panes.
    struct KeyCounter : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            keys += event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ? 1 : 0;
            return false;
        }
    } counter;
    QWidget* const around[] = {Splitter().GetWidget(), Child()->GetWidget(), MainFrame()->GetMDIClient(),
                               MainFrame()->GetWidget()};
    for (QWidget* widget : around)
        widget->installEventFilter(&counter);

    // Tab and Shift+Tab leave the focus where it is; no key goes on to the
    // splitter, the document window, the client area or the main window.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Tab, Qt::NoModifier},   {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Tab, Qt::ShiftModifier},
        {Qt::Key_A, Qt::NoModifier},     {Qt::Key_Left, Qt::NoModifier},       {Qt::Key_PageDown, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier}};
    for (int col : {0, 1}) {
        if (Child()->GetActiveView() != Pane(col))
            Key(Qt::Key_F6);
        ASSERT_EQ(Focus(), Pane(col)->GetWidget());
        for (const auto& [key, mods] : keys) {
            SCOPED_TRACE(testing::Message() << "pane " << col << ", key " << key << (mods ? " with Shift" : ""));
            counter.keys = 0;
            Key(key, mods);
            EXPECT_EQ(Focus(), Pane(col)->GetWidget());
            EXPECT_EQ(Child()->GetActiveView(), Pane(col));
            EXPECT_EQ(counter.keys, 0);
        }
    }
}

TEST_F(SplitWindowTest, PaneCommandsAreDisabledInAMinimisedWindow)
{
    StartShown();
    const UINT commands[] = {ID_WINDOW_SPLIT, ID_NEXT_PANE, ID_PREV_PANE};
    for (UINT id : commands)
        EXPECT_TRUE(Enabled(id)) << id;
    Child()->GetSubWindow()->showMinimized();
    Idle();
    ASSERT_TRUE(Child()->IsIconic());
    CView* active = Child()->GetActiveView();
    for (UINT id : commands) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
        EXPECT_FALSE(MainFrame()->OnCommand(id)) << "disabled, so not carried out";
    }
    EXPECT_FALSE(MenuItem(ID_WINDOW_SPLIT).enabled);
    Key(Qt::Key_F6);
    EXPECT_EQ(Child()->GetActiveView(), active);
    EXPECT_FALSE(Splitter().IsTracking());
}

TEST_F(SplitWindowTest, RightPaneCollapsesAt96InsideAndReturnsAt112)
{
    StartShown();
    Child()->GetSubWindow()->setMinimumSize(1, 1);
    Child()->GetSubWindow()->resize(400, 300);
    QApplication::processEvents();
    struct Row {
        int width;
        int left;
        int right;
    };
    const Row rows[] = {{100, 91, 0}, {111, 102, 0}, {112, 100, 1}, {300, 100, 189}, {1, 0, 0}, {400, 100, 289}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        SetSplitterWidth(row.width);
        EXPECT_EQ(Pane(0)->GetWidget()->width(), row.left);
        EXPECT_EQ(Pane(1)->GetWidget()->width(), row.right);
    }
}

TEST_F(SplitWindowTest, KeyboardMoveStepsSixteenPixelsOrOneWithCtrl)
{
    StartShown();
    struct Row {
        const char* name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        int left;
    };
    const Row rows[] = {
        {"Right Right Enter", {{Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Return, {}}}, 132},
        {"Left Enter", {{Qt::Key_Left, {}}, {Qt::Key_Return, {}}}, 116},
        {"Ctrl+Right Ctrl+Right Enter",
         {{Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Return, {}}},
         118},
        {"Right Esc leaves it", {{Qt::Key_Right, {}}, {Qt::Key_Escape, {}}}, 118},
        {"far past the left edge", std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>(20, {Qt::Key_Left, {}}), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CView* active = Child()->GetActiveView();
        EXPECT_TRUE(Send(ID_WINDOW_SPLIT));
        ASSERT_TRUE(Splitter().IsTracking());
        EXPECT_FALSE(MenuItem(ID_WINDOW_SPLIT).enabled) << "no second move during one";
        // The move holds the keyboard: the key filter steps aside and no accelerator fires.
        Key(Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(WindowCount(), 1) << "Ctrl+N opened a window during the move";
        Key(Qt::Key_F6);
        EXPECT_EQ(Child()->GetActiveView(), active);
        for (const auto& [key, mods] : row.keys)
            Key(key, mods);
        if (Splitter().IsTracking())
            Key(Qt::Key_Return);
        EXPECT_FALSE(Splitter().IsTracking());
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(LeftWidth(), row.left);
        EXPECT_EQ(Focus(), Child()->GetActiveView()->GetWidget()) << "the keyboard goes back to the active pane";
    }
}

// Drags that leave the splitter are held inside the pane area; the far right
// collapses the right pane as the layout rule says.
TEST_F(SplitWindowTest, BarDraggedPastEitherEdgeStaysInside)
{
    StartShown();
    QWidget* splitter = Splitter().GetWidget();
    QTest::mouseMove(splitter, {105, splitter->height() / 2});
    EXPECT_EQ(splitter->cursor().shape(), Qt::SplitHCursor) << "the left-right sizing pointer over the bar";
    QTest::mouseMove(splitter, {1, splitter->height() / 2});
    EXPECT_EQ(splitter->cursor().shape(), Qt::ArrowCursor) << "the arrow over the border";
    const int w = splitter->width();
    DragBar(-500);
    EXPECT_EQ(LeftWidth(), 0);
    EXPECT_EQ(Pane(1)->GetWidget()->geometry().left(), 9);
    DragBar(w + 500);
    EXPECT_EQ(Pane(1)->GetWidget()->width(), 0) << "the bar against the right border collapses the right pane";
    EXPECT_EQ(LeftWidth(), w - 4 - 5);
    DragBar(150);
    EXPECT_EQ(LeftWidth(), 145);
}

// Regression: once the pointer had crossed the bar, both panes showed the
// left-right sizing pointer, even after a visit to the toolbar, since a widget
// with no pointer of its own shows its parent's. The pointer is followed the
// way the window system reports it, over the main window.
TEST_F(SplitWindowTest, OnlyTheBarShowsTheSizingPointer)
{
    StartShown();
    QWindow* window = MainFrame()->GetWidget()->windowHandle();
    QWidget* splitter = Splitter().GetWidget();
    const auto pointerOver = [&](QWidget* widget, QPoint at) {
        QTest::mouseMove(window, widget->mapTo(MainFrame()->GetWidget(), at));
        return window->cursor().shape();
    };
    const int y = splitter->height() / 2;
    const QPoint onBar{Splitter().GetLayout().bar.left + 3, y};
    CControlBar* toolBar = MainFrame()->GetControlBar(AFX_IDW_TOOLBAR);
    ASSERT_NE(toolBar, nullptr);
    struct Row {
        const char* name;
        QWidget* widget;
        QPoint at;
        Qt::CursorShape shape;
    };
    const Row rows[] = {
        {"the bar", splitter, onBar, Qt::SplitHCursor},
        {"the left pane after the bar", Pane(0)->GetWidget(), {50, y}, Qt::ArrowCursor},
        {"the bar again", splitter, onBar, Qt::SplitHCursor},
        {"the right pane after the bar", Pane(1)->GetWidget(), {50, y}, Qt::ArrowCursor},
        {"the toolbar", toolBar->GetWidget(), {2, 2}, Qt::ArrowCursor},
        {"the left pane after the toolbar", Pane(0)->GetWidget(), {50, y}, Qt::ArrowCursor},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pointerOver(row.widget, row.at), row.shape);
    }
    // A figure made after the pointer crossed the bar has the arrow as well.
    pointerOver(splitter, onBar);
    Send(ID_SHOW_YVIEW);
    EXPECT_EQ(pointerOver(Pane(1)->GetWidget(), {50, y}), Qt::ArrowCursor);
}

TEST_F(SplitWindowTest, EscOrASplitChosenDuringADragChangesNothing)
{
    StartShown();
    QWidget* splitter = Splitter().GetWidget();
    const int y = splitter->height() / 2;
    QTest::mousePress(splitter, Qt::LeftButton, {}, {105, y});
    QTest::mouseMove(splitter, {200, y});
    ASSERT_TRUE(Splitter().IsTracking());
    EXPECT_FALSE(MainFrame()->OnCommand(ID_WINDOW_SPLIT)) << "Split is disabled during a drag";
    EXPECT_FALSE(MainFrame()->OnCommand(ID_NEXT_PANE));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Splitter().IsTracking());
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, {200, y});
    Idle();
    EXPECT_EQ(LeftWidth(), 100);

    // The window losing the activation (and with it the mouse) cancels too.
    QTest::mousePress(splitter, Qt::LeftButton, {}, {105, y});
    QTest::mouseMove(splitter, {200, y});
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(splitter, &deactivate);
    EXPECT_FALSE(Splitter().IsTracking());
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, {200, y});
    Idle();
    EXPECT_EQ(LeftWidth(), 100);
}

// Faults underneath a move: what is being moved goes away.
TEST_F(SplitWindowTest, MoveSurvivesItsPaneOrWindowGoingAway)
{
    StartShown();
    // A pane removed during a drag: the next move ends it.
    QWidget* splitter = Splitter().GetWidget();
    const int y = splitter->height() / 2;
    QTest::mousePress(splitter, Qt::LeftButton, {}, {105, y});
    Splitter().DeleteView(0, 1);
    QTest::mouseMove(splitter, {200, y});
    EXPECT_FALSE(Splitter().IsTracking());
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, {200, y});
    EXPECT_EQ(Splitter().GetIdealColumnWidth(0), 100);

    // The document window closed during a keyboard move: its document goes too.
    Send(ID_FILE_NEW);
    ASSERT_EQ(WindowCount(), 2);
    EXPECT_TRUE(Send(ID_WINDOW_SPLIT));
    ASSERT_TRUE(Splitter().IsTracking());
    Child()->OnClose();
    Idle();
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(Documents(), 1);
}

TEST_F(SplitWindowTest, TinyWindowAndBackLaysOutAgain)
{
    StartShown();
    DragBar(155);
    const QRect left = Pane(0)->GetWidget()->geometry(), right = Pane(1)->GetWidget()->geometry();
    QMdiSubWindow* sub = Child()->GetSubWindow();
    const QSize size = sub->size();
    sub->setMinimumSize(1, 1);
    sub->resize(1, 1);
    QApplication::processEvents();
    sub->resize(size);
    QApplication::processEvents();
    EXPECT_EQ(Pane(0)->GetWidget()->geometry(), left);
    EXPECT_EQ(Pane(1)->GetWidget()->geometry(), right);
    Child()->GetSubWindow()->showMinimized();
    QApplication::processEvents();
    Child()->GetSubWindow()->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(Pane(0)->GetWidget()->width(), 150);
}

// PaneSwap many times over: the document keeps exactly two views and closes
// with its window (LeakSanitizer, in the sanitizer build, sees every view go).
TEST_F(SplitWindowTest, ThousandSwapsKeepTwoViewsAndTheDocumentClosesWithItsWindow)
{
    StartShown();
    for (int i = 0; i < 1000; ++i)
        Child()->OnCommand(i % 3 == 0 ? ID_SHOW_XVIEW : ID_SHOW_YVIEW);
    Idle();
    EXPECT_EQ(DocumentViews().size(), 2u);
    EXPECT_EQ(Splitter().GetWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 2);
    Child()->OnClose();
    Idle();
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(Documents(), 0);
}

// View creation failing, through the platform's creation seam.
TEST_F(SplitWindowTest, FailedViewCreationAbandonsTheWindowOrKeepsTheOldView)
{
    StartShown();
    for (const CRuntimeClass* refused : {RuntimeClassOf<CHelloView>(), RuntimeClassOf<CXView>()}) {
        SCOPED_TRACE(refused->m_lpszClassName);
        AfxSetViewCreationHook([refused](const CRuntimeClass& cls) { return &cls != refused; });
        messages.clear();
        Send(ID_FILE_NEW);
        EXPECT_EQ(messages, std::vector<std::string>{"Failed to create empty document."});
        EXPECT_EQ(WindowCount(), 1);
        EXPECT_EQ(Documents(), 1) << "the new document is discarded";
        messages.clear();
        Send(ID_WINDOW_NEW);
        EXPECT_TRUE(messages.empty()) << "New Window shows nothing";
        EXPECT_EQ(WindowCount(), 1);
        EXPECT_EQ(DocumentViews().size(), 2u);
    }

    // The right pane is never left empty: the old view stays, and the mark with it.
    Child()->SetActiveView(Pane(1));
    CView* old = Pane(1);
    AfxSetViewCreationHook([](const CRuntimeClass& cls) { return &cls != RuntimeClassOf<CYView>(); });
    Send(ID_SHOW_YVIEW);
    EXPECT_EQ(Pane(1), old);
    EXPECT_TRUE(old->IsWindowVisible());
    EXPECT_EQ(Child()->GetActiveView(), old) << "nothing changed, the activation neither";
    EXPECT_TRUE(MenuItem(ID_SHOW_XVIEW).checked);
    EXPECT_EQ(DocumentViews(), (std::vector<CView*>{Pane(0), old}));
}

// The splitter on its own, in a plain window: views are created at the size
// asked for, and only a layout places them; a zero width or height lays
// nothing out.
TEST(SplitterWnd, CreatesViewsAtTheirSizeAndLaysOutOnlyWhenThereIsRoom)
{
    CPlainWnd parent;
    ASSERT_TRUE(parent.Create({400, 300}));
    parent.ShowWindow(SW_SHOW);  // a hidden window is told of its size only once shown
    CSplitterWnd splitter;
    EXPECT_FALSE(splitter.CreateStatic(&parent, 2, 2)) << "one row and two columns only";
    ASSERT_TRUE(splitter.CreateStatic(&parent, 1, 2));
    EXPECT_EQ(splitter.IdFromRowCol(0, 1), 0xE901u);
    EXPECT_EQ(splitter.IdFromRowCol(1, 0), 0xE910u);
    CCreateContext context;
    ASSERT_TRUE(splitter.CreateView(0, 0, RuntimeClassOf<CHelloView>(), {100, 80}, &context));
    ASSERT_TRUE(splitter.CreateView(0, 1, RuntimeClassOf<CXView>(), {100, 80}, &context));
    EXPECT_FALSE(splitter.CreateView(0, 1, RuntimeClassOf<CXView>(), {100, 80}, &context)) << "the pane is taken";
    EXPECT_EQ(splitter.GetPane(0, 1)->GetWidget()->geometry(), QRect(0, 0, 100, 80)) << "until the next layout";
    EXPECT_EQ(splitter.GetIdealColumnWidth(1), 100);

    splitter.MoveWindow({0, 0, 400, 300});
    EXPECT_EQ(splitter.GetPane(0, 0)->GetWidget()->geometry(), QRect(2, 2, 100, 296));
    EXPECT_EQ(splitter.GetPane(0, 1)->GetWidget()->geometry(), QRect(109, 2, 289, 296));
    int current = 0, minimum = -1;
    splitter.GetColumnInfo(1, current, minimum);
    EXPECT_EQ(current, 289);
    EXPECT_EQ(minimum, 0);

    for (CRect zero : {CRect{0, 0, 0, 300}, CRect{0, 0, 400, 0}}) {
        splitter.MoveWindow(zero);
        EXPECT_EQ(splitter.GetPane(0, 1)->GetWidget()->geometry(), QRect(109, 2, 289, 296))
            << "no layout at zero width or height";
    }
    parent.DestroyWindow();
    EXPECT_FALSE(splitter.HasWindow());
}
