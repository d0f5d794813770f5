/*
 * Checks the layout arithmetic for toolbars and the status bar against hand-worked rectangles. It
 * covers button size from image size, and buttons and separator gaps laid out in a row, a column
 * or wrapped rows. It also covers the wrap width chosen for a resized palette, and the widths and
 * rectangles of status panes. printers.h makes failures print as coordinates.
 */
#include "platform/bars/barlayout.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Vantor's toolbar: New, Open, Save, gap, Cut, Copy, Paste, gap, Print, About.
const std::vector<bool> kMainBar = {false, false, false, true, false, false, false, true, false, false};
// The size AfxToolBarButtonSize gives for the 16 by 15 toolbar images: 16 + 7 by 15 + 7.
constexpr CSize kButton{23, 22};

}  // namespace

TEST(ToolBarLayout, ButtonSizeIsImagePlusSeven)
{
    EXPECT_EQ(AfxToolBarButtonSize({16, 15}), (CSize{23, 22}));
    EXPECT_EQ(AfxToolBarButtonSize({0, 0}), (CSize{7, 7}));
}

TEST(ToolBarLayout, RowPlacesButtonsAndEightPixelGaps)
{
    // Worked through: three buttons end at 69 and the gap at 77. Three more end at 146, the second
    // gap at 154, and the last two at 200, which is the bar's width. A gap is 8 wide and keeps the
    // bar's full height.
    const ToolBarLayout layout = AfxLayoutToolBar(kMainBar, kButton, ToolBarFlow::Row);
    const std::vector<CRect> expected = {
        {0, 0, 23, 22},    {23, 0, 46, 22},   {46, 0, 69, 22},   {69, 0, 77, 22},   {77, 0, 100, 22},
        {100, 0, 123, 22}, {123, 0, 146, 22}, {146, 0, 154, 22}, {154, 0, 177, 22}, {177, 0, 200, 22},
    };
    EXPECT_EQ(layout.items, expected);
    EXPECT_EQ(layout.size, (CSize{200, 22}));
}

TEST(ToolBarLayout, ColumnStacksButtonsWithEightPixelGaps)
{
    // In a column the gaps are 8 tall instead. Three 22-high buttons end at 66, so the first gap
    // spans 66 to 74. The ten slots end at 192.
    const ToolBarLayout layout = AfxLayoutToolBar(kMainBar, kButton, ToolBarFlow::Column);
    ASSERT_EQ(layout.items.size(), kMainBar.size());
    EXPECT_EQ(layout.items[0], (CRect{0, 0, 23, 22}));
    EXPECT_EQ(layout.items[3], (CRect{0, 66, 23, 74}));
    EXPECT_EQ(layout.items[4], (CRect{0, 74, 23, 96}));
    EXPECT_EQ(layout.items[9], (CRect{0, 170, 23, 192}));
    EXPECT_EQ(layout.size, (CSize{23, 192}));
}

TEST(ToolBarLayout, WrapTable)
{
    struct Row {
        const char* name;
        std::vector<bool> gaps;
        int wrapWidth;
        CSize size;
        std::vector<CRect> items;
    };
    const CRect none{};
    // Worked through the 100 row: New, Open, Save, the gap and Cut total 4 × 23 + 8 = 100, so Copy
    // starts row two. In the 80 row, Cut would end at 100 past the gap, so the row breaks after
    // Save at 69. A gap at a break gets an empty rectangle and takes no room, and the widest row,
    // 69, is the width.
    const std::vector<Row> rows = {
        {"wide enough: one row like the docked bar",
         kMainBar,
         std::numeric_limits<int>::max(),
         {200, 22},
         AfxLayoutToolBar(kMainBar, kButton, ToolBarFlow::Row).items},
        {"exactly the row width",
         kMainBar,
         200,
         {200, 22},
         AfxLayoutToolBar(kMainBar, kButton, ToolBarFlow::Row).items},
        {"gap inside a row kept",
         kMainBar,
         100,
         {100, 44},
         {{0, 0, 23, 22},
          {23, 0, 46, 22},
          {46, 0, 69, 22},
          {69, 0, 77, 22},
          {77, 0, 100, 22},
          {0, 22, 23, 44},
          {23, 22, 46, 44},
          {46, 22, 54, 44},
          {54, 22, 77, 44},
          {77, 22, 100, 44}}},
        {"gaps at the breaks dropped",
         kMainBar,
         80,
         {69, 66},
         {{0, 0, 23, 22},
          {23, 0, 46, 22},
          {46, 0, 69, 22},
          none,
          {0, 22, 23, 44},
          {23, 22, 46, 44},
          {46, 22, 69, 44},
          none,
          {0, 44, 23, 66},
          {23, 44, 46, 66}}},
        {"narrower than a button: one per row", {false, false}, 5, {23, 44}, {{0, 0, 23, 22}, {0, 22, 23, 44}}},
        {"leading and trailing gaps dropped", {true, false, true}, 500, {23, 22}, {none, {0, 0, 23, 22}, none}},
        {"no slots", {}, 100, {0, 0}, {}},
        {"gaps only", {true, true}, 100, {0, 0}, {none, none}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The wrap width is the fourth argument; the Row and Column calls above leave it out.
        const ToolBarLayout layout = AfxLayoutToolBar(row.gaps, kButton, ToolBarFlow::Wrap, row.wrapWidth);
        EXPECT_EQ(layout.size, row.size);
        EXPECT_EQ(layout.items, row.items);
    }
}

TEST(ToolBarLayout, WrapWidthForResizedPaletteTable)
{
    struct Row {
        const char* name;
        CSize requested;
        bool byHeight;
        int wrapWidth;
    };
    // The side edge clamps the requested width between one button (23) and the whole row (200).
    // The bottom edge turns height into a row count, rounded to nearest with halves up: 50/22 is
    // about 2.27, giving two rows, whose narrowest width is 100. 55/22 is 2.5, giving three rows,
    // width 69.
    const std::vector<Row> rows = {
        {"side edge: the requested width", {120, 22}, false, 120},
        {"side edge: never below one button", {3, 22}, false, 23},
        {"side edge: never above the whole row", {900, 22}, false, 200},
        {"side edge: negative width", {-40, 22}, false, 23},
        {"bottom edge: one row's height keeps one row", {0, 22}, true, 200},
        {"bottom edge: two rows, the narrowest", {0, 44}, true, 100},
        {"bottom edge: nearer two rows than three", {0, 50}, true, 100},
        {"bottom edge: three rows", {0, 66}, true, 69},
        {"bottom edge: halfway between two and three rows takes three", {0, 55}, true, 69},
        {"bottom edge: very tall gives one column", {0, 5000}, true, 23},
        {"bottom edge: zero height gives one row", {0, 0}, true, 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxToolBarWrapWidth(kMainBar, kButton, row.requested, row.byHeight), row.wrapWidth);
    }
}

TEST(StatusBarLayout, PaneWidthTable)
{
    struct Row {
        const char* name;
        UINT id;
        int textWidth;
        int screenWidth;
        int width;
    };
    // Id 0 is the message pane: a quarter of the screen, rounded down, so 1366/4 = 341.5 gives
    // 341. Any other id takes its text width, even 0.
    const std::vector<Row> rows = {
        {"message pane: a quarter of the screen", 0, 0, 1920, 480},
        {"message pane rounds down", 0, 0, 1366, 341},
        {"message pane ignores its text", 0, 77, 800, 200},
        {"indicator: its text", 59137, 25, 1920, 25},
        {"indicator with no text", 59139, 0, 1920, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxStatusPaneWidth(row.id, row.textWidth, row.screenWidth), row.width);
    }
}

TEST(StatusBarLayout, PaneRectanglesTable)
{
    // The message pane (200) and three indicators (20, 25, 30): 206 + 26 + 31 + 36
    // wide with three gaps of 2, 305 in all.
    const std::vector<StatusPaneItem> panes = {{200, true}, {20, false}, {25, false}, {30, false}};
    struct Row {
        const char* name;
        int barWidth;
        std::vector<CRect> rects;
    };
    // Each pane's rectangle is its width plus 6, and neighbours are 2 apart. A bar wider than 305
    // gives all its extra (100 here) to the stretching pane, shifting the indicators. A narrower
    // bar, even of width 0, shrinks nothing and lays the panes out as for an exact fit.
    const std::vector<Row> rows = {
        {"exact fit", 305, {{0, 0, 206, 20}, {208, 0, 234, 20}, {236, 0, 267, 20}, {269, 0, 305, 20}}},
        {"wider bar: the message pane takes the rest",
         405,
         {{0, 0, 306, 20}, {308, 0, 334, 20}, {336, 0, 367, 20}, {369, 0, 405, 20}}},
        {"narrow bar: indicators pass the end",
         100,
         {{0, 0, 206, 20}, {208, 0, 234, 20}, {236, 0, 267, 20}, {269, 0, 305, 20}}},
        {"zero width", 0, {{0, 0, 206, 20}, {208, 0, 234, 20}, {236, 0, 267, 20}, {269, 0, 305, 20}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxLayoutStatusPanes(panes, row.barWidth, 20), row.rects);
    }
}

TEST(StatusBarLayout, OnlyTheFirstStretchingPaneGrows)
{
    const std::vector<StatusPaneItem> panes = {{10, false}, {10, true}, {10, true}};
    // The natural width is 3 × 16 + 2 × 2 = 52, so 100 is spare on a 152 bar. It all goes to the
    // second pane (16 + 100 = 116, from 18 to 134), while the third stays at 16.
    const std::vector<CRect> expected = {{0, 0, 16, 8}, {18, 0, 134, 8}, {136, 0, 152, 8}};
    EXPECT_EQ(AfxLayoutStatusPanes(panes, 152, 8), expected);
    EXPECT_TRUE(AfxLayoutStatusPanes({}, 100, 8).empty());
}
