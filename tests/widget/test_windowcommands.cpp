// The Window menu on real document windows made by File New: where Cascade,
// Tile and Arrange Icons put them, where a new window comes up, and the window
// list's check mark.
#include "platform/menus/menu.h"
#include "platform/windows/mdichildwnd.h"
#include "platform/windows/mdilayout.h"
#include "tests/support/printers.h"
#include "windowsfixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Turns Qt's origin and size into edges, so right and bottom lie one past the last pixel:
// QRect(10, 20, 30, 40) gives {10, 20, 40, 60}, unlike QRect::right(), which would give 39.
CRect ToCRect(const QRect& r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// The comparisons are inclusive, so a window whose edge lies on the client's edge still counts as
// inside.
bool Inside(const CRect& inner, const CRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The comparisons are strict, so rectangles that only share an edge (a.right == b.left) do not
// overlap, which lets neighbouring tiles pass.
bool Overlap(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class WindowCommandsTest : public DocumentWindowsFixture {
protected:
    // The rectangle the document windows live in, in their own coordinates.
    CRect ClientRect() const { return ToCRect(Client()->viewport()->rect()); }
    QMdiSubWindow* Active() const { return Client()->currentSubWindow(); }
    // The style's title bar height for this window, used below both as the cascade step and as the
    // step between new windows.
    int CaptionHeight(QMdiSubWindow* sub) const
    {
        return Client()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    }
    // Checks every document window, icons included, and prints the window's rectangle beside the
    // client's when it sticks out.
    void ExpectAllInsideTheClient()
    {
        for (QMdiSubWindow* sub : Windows()) {
            EXPECT_TRUE(Inside(ToCRect(sub->geometry()), ClientRect()))
                << Title(sub) << " at " << testing::PrintToString(ToCRect(sub->geometry())) << " leaves "
                << testing::PrintToString(ClientRect());
        }
    }
};

TEST_F(WindowCommandsTest, CascadeStacksTheOpenWindowsAndLeavesIconsAlone)
{
    // Five windows: 1 an icon, 2 maximised, 4 at a known odd place and 3 active, so Cascade must
    // undo each state; Idle lets the layout settle before the icon's place is recorded.
    StartWithWindows(5);
    std::vector<QMdiSubWindow*> windows = Windows();
    QMdiSubWindow* icon = windows[1];
    icon->showMinimized();
    windows[2]->showMaximized();
    windows[4]->setGeometry(300, 200, 120, 90);
    Client()->setActiveSubWindow(windows[3]);
    Idle();
    const QRect iconBefore = icon->geometry();

    // The stack as it stands, bottom first, without the icon.
    std::vector<QMdiSubWindow*> stack;
    // Stacking order runs bottom first and the icon is left out, so expected[i] belongs to
    // stack[i].
    for (QMdiSubWindow* sub : Windows(QMdiArea::StackingOrder)) {
        if (!sub->isMinimized())
            stack.push_back(sub);
    }
    ASSERT_EQ(stack.size(), 4u);
    const QSize minimum = stack.front()->minimumSizeHint();
    const std::vector<CRect> expected = AfxCascadeRects(ClientRect(), int(stack.size()), CaptionHeight(stack.front()),
                                                        {minimum.width(), minimum.height()});
    // If the last rectangle starts no further right than the first, the client is too small to
    // show a stack and the checks below would prove nothing.
    ASSERT_GT(expected.back().left, expected.front().left) << "the client holds no stack of several windows";

    Send(ID_WINDOW_CASCADE);
    for (std::size_t i = 0; i < stack.size(); ++i) {
        SCOPED_TRACE(Title(stack[i]));
        EXPECT_FALSE(stack[i]->isMaximized());
        EXPECT_EQ(ToCRect(stack[i]->geometry()), expected[i]);
    }
    // The active window was 3 before the command and must still be active and at the top of the
    // stack.
    EXPECT_EQ(Windows(QMdiArea::StackingOrder).back(), windows[3]) << "the active window ends on top";
    EXPECT_EQ(Active(), windows[3]);
    EXPECT_TRUE(icon->isMinimized());
    EXPECT_EQ(icon->geometry(), iconBefore);
    ExpectAllInsideTheClient();
}

TEST_F(WindowCommandsTest, TileCoversTheClientAboveTheIconsWithoutOverlap)
{
    struct Row {
        const char* name;
        UINT command;
        bool horizontal;
    };
    // horizontal is true for ID_WINDOW_TILE_HORZ, which lays the windows out in rows.
    const std::vector<Row> rows = {
        {"Window > Tile: rows", ID_WINDOW_TILE_HORZ, true},
        {"tiled vertically: columns", ID_WINDOW_TILE_VERT, false},
    };
    StartWithWindows(5);
    std::vector<QMdiSubWindow*> windows = Windows();
    QMdiSubWindow* icon = windows[0];
    icon->showMinimized();
    Idle();
    const QSize iconSize = icon->size();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row maximises window 3 again, because the previous row's tile has already restored
        // it.
        windows[3]->showMaximized();
        Idle();
        // The area the tiles should fill, worked out from the client and the one icon's size.
        const CRect area = AfxTileArea(ClientRect(), 1, {iconSize.width(), iconSize.height()}, 0);
        // Four tiles, one for each window that is not an icon.
        const std::vector<CRect> expected = AfxTileRects(area, 4, row.horizontal);

        Send(row.command);
        long long covered = 0;
        // Starts at 1 because windows[0] is the icon; tile i - 1 belongs to window i.
        for (std::size_t i = 1; i < windows.size(); ++i) {
            SCOPED_TRACE(Title(windows[i]));
            const CRect r = ToCRect(windows[i]->geometry());
            EXPECT_FALSE(windows[i]->isMaximized());
            EXPECT_EQ(r, expected[i - 1]);
            EXPECT_FALSE(Overlap(r, ToCRect(icon->geometry()))) << "covers the icon";
            // Each pair is checked once, with j always after i.
            for (std::size_t j = i + 1; j < windows.size(); ++j)
                EXPECT_FALSE(Overlap(r, ToCRect(windows[j]->geometry()))) << "overlaps " << Title(windows[j]);
            // long long keeps the sum of areas from overflowing; with no overlaps, a sum equal to
            // the area's own means the tiles leave no gap.
            covered += static_cast<long long>(r.Width()) * r.Height();
        }
        EXPECT_EQ(covered, static_cast<long long>(area.Width()) * area.Height()) << "the tiles leave gaps";
        EXPECT_TRUE(icon->isMinimized());
        ExpectAllInsideTheClient();
    }
    // Two rows of two in one case, two columns of two in the other: the four tiles differ.
    EXPECT_NE(AfxTileRects(ClientRect(), 4, true), AfxTileRects(ClientRect(), 4, false));
}

TEST_F(WindowCommandsTest, ArrangeIconsLinesTheIconsUpAlongTheBottom)
{
    StartWithWindows(5);
    std::vector<QMdiSubWindow*> windows = Windows();
    std::vector<QMdiSubWindow*> icons = {windows[0], windows[2], windows[3]};
    for (QMdiSubWindow* sub : icons)
        sub->showMinimized();
    Idle();
    // Scattered, as a user drags icons about.
    icons[0]->move(200, 40);
    icons[1]->move(10, 10);
    icons[2]->move(400, 150);
    const QRect open1 = windows[1]->geometry(), open4 = windows[4]->geometry();
    const QSize iconSize = icons[0]->size();
    // Expected places for three icons, compared in the order of the icons vector: windows 0, 2 and
    // 3.
    const std::vector<CPoint> expected =
        AfxArrangeIconPositions(ClientRect(), 3, {iconSize.width(), iconSize.height()}, 0);

    Send(ID_WINDOW_ARRANGE);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(Title(icons[i]));
        EXPECT_TRUE(icons[i]->isMinimized());
        EXPECT_EQ((CPoint{icons[i]->x(), icons[i]->y()}), expected[i]);
        // ToCRect makes bottom exclusive, so y plus height meets it exactly when an icon rests on
        // the bottom edge.
        EXPECT_EQ(icons[i]->y() + icons[i]->height(), ClientRect().bottom) << "the icons sit on the bottom edge";
    }
    EXPECT_EQ(windows[1]->geometry(), open1) << "open windows stay where they were";
    EXPECT_EQ(windows[4]->geometry(), open4);
    ExpectAllInsideTheClient();
}

// A new window takes three quarters of the client, each one a caption height
// further down and right than the one before, and starts again at the corner
// when the next step would take it past the client's edge.
TEST_F(WindowCommandsTest, NewWindowsStepDownFromTheCornerAndStartOverAtTheEdge)
{
    StartWithWindows(1);
    Send(ID_FILE_CLOSE);  // made before the main window had its size
    // Closing the start's window leaves no window whose size was set before the main window had
    // its 900 by 700.
    ASSERT_TRUE(Windows().empty());
    const QSize client = Client()->contentsRect().size();
    // Integer three quarters: a client of 880 by 600 gives 660 by 450.
    const int width = client.width() * 3 / 4, height = client.height() * 3 / 4;

    std::vector<CPoint> corners;
    for (int i = 0; i < 12; ++i) {
        Send(ID_FILE_NEW);
        QMdiSubWindow* sub = Active();
        ASSERT_NE(sub, nullptr);
        SCOPED_TRACE(Title(sub));
        EXPECT_EQ(sub->size(), QSize(width, height));
        corners.push_back({sub->x(), sub->y()});
    }
    const int step = CaptionHeight(Active());
    ASSERT_GT(step, 0);
    // How many steps fit before a window would pass the edge: with 220 by 150 to spare and a step
    // of 25, min(220, 150) / 25 = 6, so corners 0 to 6 come first and the eighth window starts
    // over at 0.
    const int room = std::min(client.width() - width, client.height() - height) / step;
    // Twelve windows must be more than room + 1, or the start over at the corner is never reached.
    ASSERT_LT(room + 1, int(corners.size())) << "the client holds every step: nothing starts over";
    for (std::size_t i = 0; i < corners.size(); ++i) {
        SCOPED_TRACE(i);
        // With room 6, window 9 sits at (9 % 7) * step, that is two steps in.
        const int offset = int(i % std::size_t(room + 1)) * step;
        EXPECT_EQ(corners[i], (CPoint{offset, offset}));
    }
    ExpectAllInsideTheClient();
}

// A minimised window chosen from the window list came up still an icon. It is
// restored now; a window in any other state keeps it.
TEST_F(WindowCommandsTest, WindowListRestoresAMinimisedWindow)
{
    StartWithWindows(3);
    const std::vector<QMdiSubWindow*> windows = Windows();
    struct Row {
        const char* name;
        QMdiSubWindow* chosen;
        std::function<void()> before;
        bool minimized, maximized;
    };
    const std::vector<Row> rows = {
        {"a minimised window is restored", windows[0],
         [&] {
             windows[0]->showMinimized();
             // Activating another window makes the list's choice an actual change of window, not a
             // click on the active one.
             Client()->setActiveSubWindow(windows[2]);
         },
         false, false},
        {"the active window, maximised, stays so", windows[1],
         [&] {
             Client()->setActiveSubWindow(windows[1]);
             windows[1]->showMaximized();
         },
         false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.before();
        Idle();
        // The window's place in creation order, added to AFX_IDM_FIRST_MDICHILD to form its window
        // list command.
        const auto index = std::find(windows.begin(), windows.end(), row.chosen) - windows.begin();
        Send(UINT(AFX_IDM_FIRST_MDICHILD + index));
        EXPECT_EQ(Active(), row.chosen);
        EXPECT_EQ(row.chosen->isMinimized(), row.minimized);
        EXPECT_EQ(row.chosen->isMaximized(), row.maximized);
    }
}

TEST_F(WindowCommandsTest, WindowListChecksTheActiveWindowOnly)
{
    StartWithWindows(3);
    QMenu* windowMenu = nullptr;
    // The Window menu is found by its title, ampersand included.
    for (QMenu* popup : MainFrame()->GetMenuBar()->Popups()) {
        if (popup->title() == "&Window")
            windowMenu = popup;
    }
    ASSERT_NE(windowMenu, nullptr);
    // The window list's items as the menu opens, each with its check mark.
    const auto list = [windowMenu] {
        emit windowMenu->aboutToShow();
        std::vector<std::pair<std::string, bool>> items;
        for (QAction* item : windowMenu->actions()) {
            if (!item->isSeparator() && CMenu::CommandOf(item) >= AFX_IDM_FIRST_MDICHILD)
                items.push_back({item->text().toStdString(), item->isChecked()});
        }
        return items;
    };
    // Calls list first so that the items exist before one is triggered by its text.
    const auto choose = [windowMenu, &list](const std::string& text) {
        list();
        for (QAction* item : windowMenu->actions()) {
            if (item->text().toStdString() == text)
                item->trigger();
        }
    };
    using Items = std::vector<std::pair<std::string, bool>>;
    struct Step {
        const char* name;
        std::function<void()> act;
        Items expected;
    };
    // The steps build on each other: Ctrl+F6 moves on from Vantor1 to Vantor2, closing Vantor2
    // renumbers Vantor3 to &2 and leaves Vantor1 active, and a second window on Vantor1 gives both
    // of its windows a :1 and :2 suffix, with the new one active.
    const std::vector<Step> steps = {
        {"the newest is active", [] {}, {{"&1 Vantor1", false}, {"&2 Vantor2", false}, {"&3 Vantor3", true}}},
        {"the first chosen from the list",
         [&] { choose("&1 Vantor1"); },
         {{"&1 Vantor1", true}, {"&2 Vantor2", false}, {"&3 Vantor3", false}}},
        {"the next with Ctrl+F6",
         [this] { PressKey(Qt::Key_F6, Qt::ControlModifier); },
         {{"&1 Vantor1", false}, {"&2 Vantor2", true}, {"&3 Vantor3", false}}},
        {"the active one closed", [&] { Send(ID_FILE_CLOSE); }, {{"&1 Vantor1", true}, {"&2 Vantor3", false}}},
        {"a second window on a document",
         [&] { Send(ID_WINDOW_NEW); },
         {{"&1 Vantor1:1", false}, {"&2 Vantor3", false}, {"&3 Vantor1:2", true}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        Idle();
        EXPECT_EQ(list(), step.expected);
    }
}

}  // namespace
