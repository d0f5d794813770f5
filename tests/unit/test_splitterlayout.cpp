/*
 * Pins the two-column splitter's geometry through three calls. AfxLayoutSplitter turns a client
 * size and an ideal width for column 0 into two pane rectangles and a bar. AfxClampSplitterBar
 * keeps a dragged bar's left edge inside the border. AfxSplitterColumnRange reports the column-0
 * widths the layout can reach, and is checked here against the layout itself. The data show a
 * 2-pixel border and a 7-pixel bar.
 */
#include "platform/splitter/splitterlayout.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Each row traces one case: at 400 by 300 with ideal 100 the inside runs from 2 to 398, column 0
// takes 2 to 102, the bar 102 to 109, and column 1 the rest, 109 to 398.
TEST(SplitterLayout, Table)
{
    struct Row {
        const char* name;
        CSize client;
        int ideal;
        CRect left, right, bar;
    };
    // Column 1 shows only when the ideal plus the bar leaves at least one pixel of the inside
    // width W: at 111 wide it leaves 0, at 112 it leaves 1. Collapsed, column 0 becomes W less 5
    // and the bar keeps the last 5 pixels, so 100 wide gives a column of 91 and a bar from 93 to
    // 98.
    const std::vector<Row> rows = {
        {"400 by 300: the worked example", {400, 300}, 100, {2, 2, 102, 298}, {109, 2, 398, 298}, {102, 2, 109, 298}},
        {"a moved bar: column 0 at 250", {600, 300}, 250, {2, 2, 252, 298}, {259, 2, 598, 298}, {252, 2, 259, 298}},
        {"100 wide (W = 96): column 1 collapses, column 0 is 91",
         {100, 300},
         100,
         {2, 2, 93, 298},
         {100, 2, 100, 298},
         {93, 2, 98, 298}},
        {"111 wide: only 7 pixels left over, still collapsed",
         {111, 300},
         100,
         {2, 2, 104, 298},
         {111, 2, 111, 298},
         {104, 2, 109, 298}},
        {"112 wide: column 1 back, 1 pixel wide",
         {112, 300},
         100,
         {2, 2, 102, 298},
         {109, 2, 110, 298},
         {102, 2, 109, 298}},
        {"W = 6: collapsed column 0 is W less 5", {10, 300}, 100, {2, 2, 3, 298}, {10, 2, 10, 298}, {3, 2, 8, 298}},
        {"W = 5: column 0 takes all of W, no bar", {9, 300}, 100, {2, 2, 7, 298}, {14, 2, 14, 298}, {7, 2, 7, 298}},
        {"W = 0: the client is just the border", {4, 4}, 100, {2, 2, 2, 2}, {9, 2, 9, 2}, {2, 2, 2, 2}},
        {"negative insides taken as 0", {3, 1}, 100, {2, 2, 2, 2}, {9, 2, 9, 2}, {2, 2, 2, 2}},
        {"zero client", {0, 0}, 100, {2, 2, 2, 2}, {9, 2, 9, 2}, {2, 2, 2, 2}},
        {"negative inside height only", {400, 2}, 100, {2, 2, 102, 2}, {109, 2, 398, 2}, {102, 2, 109, 2}},
        {"ideal wider than the window: column 1 collapses",
         {400, 300},
         1000,
         {2, 2, 393, 298},
         {400, 2, 400, 298},
         {393, 2, 398, 298}},
        {"ideal 0: column 0 empty, the bar against the border",
         {400, 300},
         0,
         {2, 2, 2, 298},
         {9, 2, 398, 298},
         {2, 2, 9, 298}},
        {"negative ideal counts as 0", {400, 300}, -50, {2, 2, 2, 298}, {9, 2, 398, 298}, {2, 2, 9, 298}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SplitterLayout layout = AfxLayoutSplitter(row.client, row.ideal);
        EXPECT_EQ(layout.panes[0], row.left);
        EXPECT_EQ(layout.panes[1], row.right);
        EXPECT_EQ(layout.bar, row.bar);
    }
}

// Across every client width around the collapse, for a few ideal widths: the
// columns and the bar follow each other without overlapping, nothing visible
// passes the inside area, and a column 1 that shows reaches the inside's right
// edge (the last column takes whatever remains).
TEST(SplitterLayout, ColumnsAndBarTileTheInside)
{
    for (const int ideal : {0, 1, 50, 100, 250}) {
        // Widths run 40 past the ideal, so each ideal is seen before and after column 1 appears,
        // starting from a zero client.
        for (int width = 0; width <= ideal + 40; ++width) {
            SCOPED_TRACE(testing::Message() << "ideal " << ideal << ", width " << width);
            const SplitterLayout layout = AfxLayoutSplitter({width, 50}, ideal);
            // A width below twice the border counts as an empty inside, so width 3 gives a right
            // edge of 2.
            const int insideRight = kSplitterBorder + std::max(width - 2 * kSplitterBorder, 0);
            const CRect& left = layout.panes[0];
            const CRect& right = layout.panes[1];
            EXPECT_EQ(left.left, kSplitterBorder);
            EXPECT_EQ(layout.bar.left, left.right);
            EXPECT_EQ(right.left, left.right + kSplitterBarWidth);
            EXPECT_LE(left.right, insideRight);
            EXPECT_LE(layout.bar.right, insideRight);
            EXPECT_GE(layout.bar.Width(), 0);
            // A collapsed column 1 can sit past insideRight, as W = 5 puts it at 14, so only its
            // zero width is checked and not its place.
            if (right.Width() > 0) {
                EXPECT_EQ(right.right, insideRight);
                EXPECT_EQ(layout.bar.Width(), kSplitterBarWidth);
            } else {
                EXPECT_EQ(right.Width(), 0);
            }
        }
    }
}

// The result lies between the border and the inside's right edge less the bar: at 400 wide that is
// 398 - 7 = 391. Where the inside is no wider than the bar, the left border wins.
TEST(SplitterLayout, MovedBarStaysInsideTheBorder)
{
    struct Row {
        const char* name;
        int clientWidth;
        int barLeft;
        int expected;
    };
    const Row rows[] = {
        {"inside: unchanged", 400, 150, 150},      {"against the left border", 400, 2, 2},
        {"past the left edge", 400, -300, 2},      {"ends flush with the right border", 400, 391, 391},
        {"past the right edge", 400, 5000, 391},   {"inside exactly one bar wide", 11, 9, 2},
        {"inside narrower than the bar", 6, 4, 2}, {"zero client", 0, 10, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxClampSplitterBar(row.clientWidth, row.barLeft), row.expected);
    }
}

// The range a tool is told must be what the layout reaches: an earlier range
// of 0 to the whole inside promised widths that every ideal from 699 up
// turned into 701 (a 710-pixel splitter).
TEST(SplitterLayout, ColumnRangeIsWhatTheLayoutReaches)
{
    // The maximum comes from the collapse. At 710 wide, W = 706, an ideal up to 698 keeps its own
    // width, and any larger ideal becomes W less 5, which is 701. At W = 7 even ideal 0 collapses,
    // so both ends are 2.
    struct Row {
        const char* name;
        int client;
        int minimum, maximum;
    };
    const std::vector<Row> rows = {
        {"710 wide: 0 to 701, not to the inside's 706", 710, 0, 701},
        {"400 wide", 400, 0, 391},
        {"112 wide: the narrowest with both columns", 112, 0, 103},
        {"W = 7: even ideal 0 collapses column 1", 11, 2, 2},
        {"W = 6", 10, 1, 1},
        {"W = 5: column 0 takes all of W", 9, 5, 5},
        {"just the border", 4, 0, 0},
        {"zero client", 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SplitterRange range = AfxSplitterColumnRange(row.client);
        EXPECT_EQ(range.minimum, row.minimum);
        EXPECT_EQ(range.maximum, row.maximum);
        // Against the layout itself: every ideal lands inside, both ends are met.
        bool metMinimum = false, metMaximum = false;
        // Ideals from -2 to 2 past the client cover negative ideals and ideals wider than the
        // window, and both ends of the range must actually be produced.
        for (int ideal = -2; ideal <= row.client + 2; ++ideal) {
            const int width = AfxLayoutSplitter({row.client, 100}, ideal).panes[0].Width();
            EXPECT_GE(width, range.minimum) << "ideal " << ideal;
            EXPECT_LE(width, range.maximum) << "ideal " << ideal;
            metMinimum |= width == range.minimum;
            metMaximum |= width == range.maximum;
        }
        EXPECT_TRUE(metMinimum);
        EXPECT_TRUE(metMaximum);
    }
}
