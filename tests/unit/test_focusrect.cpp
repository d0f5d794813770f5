/*
 * Checks AfxFocusRectPixels against a table of rectangles, comparing the whole list of dots it
 * returns for each row, with SCOPED_TRACE naming the row that fails.
 */
#include "platform/drawing/focusrect.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <vector>

// The dots of the focus frame: its outline's pixels with x + y even, each
// once, whatever the rectangle's size, position or sign.
TEST(FocusRect, Table)
{
    struct Row {
        const char* name;
        // Given as left, top, right, bottom, with right and bottom exclusive: {0, 0, 5, 4} covers
        // x 0 to 4 and y 0 to 3.
        CRect rect;
        // Listed top to bottom, then left to right, and EXPECT_EQ compares the vectors in order;
        // row y = 1 of the 5-by-4 frame holds (0,1) and (4,1), both odd sums, so it has no dot.
        std::vector<CPoint> dots;
    };
    const std::vector<Row> rows = {
        {"5 by 4 at the origin", {0, 0, 5, 4}, {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {4, 2}, {1, 3}, {3, 3}}},
        {"moved one pixel right: the checkerboard stays put",
         {1, 0, 6, 4},
         {{2, 0}, {4, 0}, {1, 1}, {5, 1}, {1, 3}, {3, 3}, {5, 3}}},
        {"4 by 4: the inside stays empty", {0, 0, 4, 4}, {{0, 0}, {2, 0}, {3, 1}, {0, 2}, {1, 3}, {3, 3}}},
        {"two columns", {0, 0, 2, 3}, {{0, 0}, {1, 1}, {0, 2}}},
        {"one column: each pixel once", {2, 0, 3, 4}, {{2, 0}, {2, 2}}},
        {"one row", {0, 5, 4, 6}, {{1, 5}, {3, 5}}},
        {"one pixel on a dot", {3, 3, 4, 4}, {{3, 3}}},
        {"one pixel on a gap", {3, 4, 4, 5}, {}},
        {"negative coordinates", {-3, -3, 0, -1}, {{-3, -3}, {-1, -3}, {-2, -2}}},
        {"empty", {4, 4, 4, 9}, {}},
        {"turned inside out", {5, 5, 2, 2}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxFocusRectPixels(row.rect), row.dots);
    }
}
