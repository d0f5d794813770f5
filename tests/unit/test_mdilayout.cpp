/*
 * Tests the pure layout functions for child windows: cascading, tiling, the room left for tiling
 * beside minimized icons, icon placement, and keyboard move and size. Each function has a table of
 * exact rectangles plus property tests run over many clients and counts. The small helpers Inside,
 * Overlap, Area and Describe serve those property tests. AfxTileArea and AfxArrangeIconPositions
 * are checked together, so that tiled windows end where the icons' rows begin.
 */
#include "platform/windows/mdilayout.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Edges may coincide: inner may equal outer exactly.
bool Inside(const CRect& inner, const CRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const CRect& a, const CRect& b)
{
    // Empty rects never overlap anything. The strict comparisons mean rects that only share an
    // edge, such as a.right == b.left, do not count as overlapping.
    return !a.IsRectEmpty() && !b.IsRectEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

long long Area(const CRect& r)
{
    // Widened to long long before multiplying, and an empty rect counts as zero, so empty tiles
    // add nothing to the area sum.
    return r.IsRectEmpty() ? 0 : static_cast<long long>(r.Width()) * r.Height();
}

std::string Describe(const CRect& client, int count)
{
    return "client {" + std::to_string(client.left) + ", " + std::to_string(client.top) + ", " +
           std::to_string(client.right) + ", " + std::to_string(client.bottom) + "}, " + std::to_string(count) +
           " windows";
}

}  // namespace

// ---------------------------------------------------------------------------
// Cascade

TEST(AfxCascadeRects, Table)
{
    const CSize minimum{100, 80};
    struct Row {
        const char* name;
        CRect client;
        int count;
        int caption;
        std::vector<CRect> expected;
    };
    // In the three-window row, each window is 800 - 2 * 20 = 760 wide and 600 - 40 = 560 tall, so
    // the last one ends at the corner. In the narrow-side row, 160 - 100 leaves three steps, so
    // the fifth window starts over. A client below the minimum keeps minimum-sized windows at its
    // top-left, reaching past its edges. A zero or negative caption stacks every window on the
    // same spot.
    const std::vector<Row> rows = {
        {"no windows", {0, 0, 800, 600}, 0, 20, {}},
        {"negative count is none", {0, 0, 800, 600}, -3, 20, {}},
        {"one window fills the client", {0, 0, 800, 600}, 1, 20, {{0, 0, 800, 600}}},
        {"three windows one caption apart, last reaching the corner",
         {0, 0, 800, 600},
         3,
         20,
         {{0, 0, 760, 560}, {20, 20, 780, 580}, {40, 40, 800, 600}}},
        {"client away from the origin", {10, 30, 410, 330}, 2, 20, {{10, 30, 390, 310}, {30, 50, 410, 330}}},
        // 200 - 80 leaves room for six steps: seven windows of 180 by 80, then the eighth starts over.
        {"eight windows wrap after seven in a small client",
         {0, 0, 300, 200},
         8,
         20,
         {{0, 0, 180, 80},
          {20, 20, 200, 100},
          {40, 40, 220, 120},
          {60, 60, 240, 140},
          {80, 80, 260, 160},
          {100, 100, 280, 180},
          {120, 120, 300, 200},
          {0, 0, 180, 80}}},
        {"the narrow side decides the wrap",
         {0, 0, 160, 1000},
         5,
         20,
         {{0, 0, 100, 940}, {20, 20, 120, 960}, {40, 40, 140, 980}, {60, 60, 160, 1000}, {0, 0, 100, 940}}},
        {"client smaller than the minimum keeps the minimum at the corner",
         {0, 0, 50, 40},
         2,
         20,
         {{0, 0, 100, 80}, {0, 0, 100, 80}}},
        {"zero-size client", {5, 5, 5, 5}, 3, 20, {{5, 5, 105, 85}, {5, 5, 105, 85}, {5, 5, 105, 85}}},
        {"inverted client taken as empty", {200, 100, 0, 0}, 1, 20, {{200, 100, 300, 180}}},
        {"no caption height stacks all on the client",
         {0, 0, 800, 600},
         3,
         0,
         {{0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}}},
        {"negative caption height taken as zero", {0, 0, 800, 600}, 2, -20, {{0, 0, 800, 600}, {0, 0, 800, 600}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxCascadeRects(row.client, row.count, row.caption, minimum), row.expected);
    }
}

// Over many clients and counts: one size, one caption per step, inside the
// client, never below the minimum, and a new stack only when the next step
// would not fit.
TEST(AfxCascadeRects, PropertiesOverManyClients)
{
    const CSize minimum{120, 90};
    const std::vector<CRect> clients = {
        {0, 0, 800, 600}, {0, 0, 120, 90}, {-40, 15, 300, 217}, {3, 3, 1923, 1083}, {0, 0, 119, 400}, {0, 0, 0, 0},
    };
    for (const CRect& client : clients) {
        for (int caption : {1, 18, 25}) {
            for (int count = 1; count <= 30; ++count) {
                SCOPED_TRACE(Describe(client, count) + ", caption " + std::to_string(caption));
                const std::vector<CRect> rects = AfxCascadeRects(client, count, caption, minimum);
                ASSERT_EQ(rects.size(), static_cast<std::size_t>(count));
                // Only a client at least the minimum in both directions can hold the windows, so
                // the inside check is made only for those.
                const bool roomy = client.Width() >= minimum.cx && client.Height() >= minimum.cy;
                EXPECT_EQ(rects[0].TopLeft(), client.TopLeft());
                int deepest = 0;
                for (std::size_t i = 0; i < rects.size(); ++i) {
                    EXPECT_EQ(rects[i].Width(), rects[0].Width());
                    EXPECT_EQ(rects[i].Height(), rects[0].Height());
                    EXPECT_GE(rects[i].Width(), minimum.cx);
                    EXPECT_GE(rects[i].Height(), minimum.cy);
                    if (roomy) {
                        EXPECT_TRUE(Inside(rects[i], client));
                    }
                    if (i > 0) {
                        CRect stepped = rects[i - 1];
                        stepped.OffsetRect(caption, caption);
                        const bool startsOver = rects[i].TopLeft() == client.TopLeft();
                        // Each window is either the previous one moved one caption down and right,
                        // or starts again at the client's top-left.
                        EXPECT_TRUE(rects[i] == stepped || startsOver);
                    }
                    // Windows step equally in x and y, so the left offset also measures the depth
                    // in y.
                    deepest = std::max(deepest, rects[i].left - client.left);
                }
                if (roomy) {
                    // The deepest window reaches the bottom-right corner: nobody is smaller than needed.
                    EXPECT_EQ(rects[0].Width() + deepest, client.Width());
                    EXPECT_EQ(rects[0].Height() + deepest, client.Height());
                }
                // Without any restart, the deepest window would sit (count - 1) captions in, so a
                // smaller depth means the stack wrapped. In the 300 by 200 table row, the depth is
                // 120; one more step would need 120 + 20 + 80 = 220 > 200 in height, so the eighth
                // window starts over.
                const bool wrapped = count > 1 && deepest < (count - 1) * caption;
                if (wrapped) {
                    // One more step with the minimum size would have crossed an edge.
                    const bool wouldCross = deepest + caption + minimum.cx > client.Width() ||
                                            deepest + caption + minimum.cy > client.Height();
                    EXPECT_TRUE(wouldCross);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Tile

TEST(AfxTileRects, Table)
{
    struct Row {
        const char* name;
        CRect client;
        int count;
        bool horizontal;
        std::vector<CRect> expected;
    };
    // In the three-row case, 100 / 3 gives rows of 33, 33 and 34, so the last row takes the
    // leftover pixel. In the five-vertical case there are 3 columns holding 1, 2 and 2 windows.
    // With 3 columns over 2 pixels the widths are 0, 1 and 1. An inverted client gives empty rects
    // at its left-top corner.
    const std::vector<Row> rows = {
        {"no windows", {0, 0, 800, 600}, 0, true, {}},
        {"negative count is none", {0, 0, 800, 600}, -1, false, {}},
        {"one window takes the client", {0, 0, 800, 600}, 1, true, {{0, 0, 800, 600}}},
        {"two horizontal stack as rows", {0, 0, 800, 600}, 2, true, {{0, 0, 800, 300}, {0, 300, 800, 600}}},
        {"two vertical stand side by side", {0, 0, 800, 600}, 2, false, {{0, 0, 400, 600}, {400, 0, 800, 600}}},
        {"three rows share out the leftover pixel",
         {0, 0, 300, 100},
         3,
         true,
         {{0, 0, 300, 33}, {0, 33, 300, 66}, {0, 66, 300, 100}}},
        {"four vertical make two columns of two",
         {0, 0, 800, 600},
         4,
         false,
         {{0, 0, 400, 300}, {0, 300, 400, 600}, {400, 0, 800, 300}, {400, 300, 800, 600}}},
        {"five vertical: the last columns take the extra windows",
         {0, 0, 900, 600},
         5,
         false,
         {{0, 0, 300, 600}, {300, 0, 600, 300}, {300, 300, 600, 600}, {600, 0, 900, 300}, {600, 300, 900, 600}}},
        {"five horizontal: the last rows take the extra windows",
         {0, 0, 600, 900},
         5,
         true,
         {{0, 0, 600, 300}, {0, 300, 300, 600}, {300, 300, 600, 600}, {0, 600, 300, 900}, {300, 600, 600, 900}}},
        {"client away from the origin with an odd width",
         {100, 50, 301, 151},
         2,
         false,
         {{100, 50, 200, 151}, {200, 50, 301, 151}}},
        {"more windows than pixels leaves some empty",
         {0, 0, 2, 10},
         3,
         false,
         {{0, 0, 0, 10}, {0, 0, 1, 10}, {1, 0, 2, 10}}},
        {"inverted client taken as empty", {10, 10, 0, 0}, 2, true, {{10, 10, 10, 10}, {10, 10, 10, 10}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxTileRects(row.client, row.count, row.horizontal), row.expected);
    }
}

// Exact cover: every window inside, no two overlapping, areas adding up to the client's.
TEST(AfxTileRects, CoverTheClientExactly)
{
    // Odd sizes, a negative origin, and 1 by 1 and 0 by 0 clients, where most of the 50 windows
    // must be empty.
    const std::vector<CRect> clients = {
        {0, 0, 800, 600}, {13, 7, 1036, 774}, {-50, -20, 51, 30}, {0, 0, 7, 3}, {0, 0, 1, 1}, {0, 0, 0, 0},
    };
    for (const CRect& client : clients) {
        for (bool horizontal : {true, false}) {
            for (int count = 1; count <= 50; ++count) {
                SCOPED_TRACE(Describe(client, count) + (horizontal ? ", horizontal" : ", vertical"));
                const std::vector<CRect> rects = AfxTileRects(client, count, horizontal);
                ASSERT_EQ(rects.size(), static_cast<std::size_t>(count));
                long long area = 0;
                for (std::size_t i = 0; i < rects.size(); ++i) {
                    EXPECT_TRUE(Inside(rects[i], client)) << "window " << i;
                    EXPECT_GE(rects[i].Width(), 0) << "window " << i;
                    EXPECT_GE(rects[i].Height(), 0) << "window " << i;
                    area += Area(rects[i]);
                    for (std::size_t j = 0; j < i; ++j)
                        EXPECT_FALSE(Overlap(rects[i], rects[j])) << "windows " << j << " and " << i;
                }
                // Together with the inside and no-overlap checks, equal areas mean the windows
                // cover the client exactly, with no gap.
                EXPECT_EQ(area, Area(client));
            }
        }
    }
}

// The grid's shape: one strip up to three windows, then ceil(sqrt(n)) strips
// whose window counts differ by at most one, the fuller ones last.
TEST(AfxTileRects, StripsAreBalanced)
{
    const CRect client{0, 0, 1000, 1000};
    for (bool horizontal : {true, false}) {
        for (int count = 1; count <= 50; ++count) {
            SCOPED_TRACE(Describe(client, count) + (horizontal ? ", horizontal" : ", vertical"));
            // std::map iterates keys in order, so the strips are visited top to bottom, or left to
            // right.
            std::map<int, int> perStrip;  // strip's top (rows) or left (columns) -> windows in it
            for (const CRect& r : AfxTileRects(client, count, horizontal))
                ++perStrip[horizontal ? r.top : r.left];
            // Counts up to the smallest strips with strips * strips >= count. For count 5 that is
            // 3, and 2 * 2 = 4 is not enough.
            int strips = 1;
            while (strips * strips < count)
                ++strips;
            // Up to three windows, each one gets a strip of its own, so the number of strips
            // equals the count.
            if (count <= 3)
                strips = count;
            EXPECT_EQ(perStrip.size(), static_cast<std::size_t>(strips));
            int previous = 0;
            for (const auto& [edge, windows] : perStrip) {
                // Window counts never fall from one strip to the next, so the fuller strips come
                // last.
                EXPECT_GE(windows, previous) << "strip at " << edge;
                // Each strip's count is at most one more than the first strip's. With the order
                // check, this keeps any two strips within one window of each other.
                EXPECT_LE(windows - perStrip.begin()->second, 1) << "strip at " << edge;
                previous = windows;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Room left for tiling beside the icons

TEST(AfxTileArea, RowsOfIconsTable)
{
    // Cells of 162 by 32: four icons to a row of 800 pixels.
    const CSize icon{160, 30};
    const int spacing = 2;
    struct Row {
        const char* name;
        CRect client;
        int minimized;
        CRect expected;
    };
    // With 4 icons to a row, one row takes 32 pixels, giving 568, and a fifth icon takes a second
    // row, giving 536. Twenty icons need more height than 64, and the area shrinks to zero height
    // rather than going negative.
    const std::vector<Row> rows = {
        {"nothing minimised keeps the client", {0, 0, 800, 600}, 0, {0, 0, 800, 600}},
        {"four icons fill one row", {0, 0, 800, 600}, 4, {0, 0, 800, 568}},
        {"a fifth icon takes a second row", {0, 0, 800, 600}, 5, {0, 0, 800, 536}},
        {"more icons than rows take the whole height", {0, 0, 800, 64}, 20, {0, 0, 800, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxTileArea(row.client, row.minimized, icon, spacing), row.expected);
    }
}

// ---------------------------------------------------------------------------
// Arrange Icons

TEST(AfxArrangeIconPositions, Table)
{
    struct Row {
        const char* name;
        CRect client;
        int count;
        CSize icon;
        int spacing;
        std::vector<CPoint> expected;
    };
    // Positions are the icons' top-left corners. Each sits spacing pixels into its 162 by 32 cell,
    // counted from the bottom: 600 - 32 = 568, and x = 2 + 162i. A client narrower than one cell
    // still gets one column. In a 324 by 64 client there are 4 cells, so the fifth icon reuses the
    // first. Empty icons with no spacing still get 1 by 1 cells. An inverted client is taken as
    // empty at its left and top, so 10 - 18 = -8.
    const std::vector<Row> rows = {
        {"no icons", {0, 0, 800, 600}, 0, {160, 30}, 2, {}},
        {"negative count is none", {0, 0, 800, 600}, -2, {160, 30}, 2, {}},
        {"three icons along the bottom from the left",
         {0, 0, 800, 600},
         3,
         {160, 30},
         2,
         {{2, 568}, {164, 568}, {326, 568}}},
        {"a full row continues in the row above",
         {0, 0, 800, 600},
         5,
         {160, 30},
         2,
         {{2, 568}, {164, 568}, {326, 568}, {488, 568}, {2, 536}}},
        {"client away from the origin", {100, 200, 500, 400}, 2, {160, 30}, 2, {{102, 368}, {264, 368}}},
        {"a client narrower than two icons stacks them upward",
         {0, 0, 100, 100},
         3,
         {160, 30},
         2,
         {{2, 68}, {2, 36}, {2, 4}}},
        {"full rows start again at the bottom left",
         {0, 0, 324, 64},
         5,
         {160, 30},
         2,
         {{2, 32}, {164, 32}, {2, 0}, {164, 0}, {2, 32}}},
        {"a client smaller than an icon keeps the bottom-left cell", {0, 0, 50, 20}, 1, {160, 30}, 2, {{2, -12}}},
        {"no spacing packs the icons", {0, 0, 100, 60}, 3, {50, 30}, 0, {{0, 30}, {50, 30}, {0, 0}}},
        {"empty icons with no spacing still advance a pixel",
         {0, 0, 3, 2},
         4,
         {0, 0},
         0,
         {{0, 1}, {1, 1}, {2, 1}, {0, 0}}},
        {"inverted client taken as empty", {10, 10, 0, 0}, 1, {16, 16}, 2, {{12, -8}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxArrangeIconPositions(row.client, row.count, row.icon, row.spacing), row.expected);
    }
}

// Icons that fit stay inside the client, never overlap, and lie below the
// area left for tiling, so Tile never covers them.
TEST(AfxArrangeIconPositions, IconsStayInsideAndBelowTheTileArea)
{
    const CSize icon{160, 30};
    const int spacing = 2;
    const std::vector<CRect> clients = {{0, 0, 800, 600}, {-30, 40, 371, 300}, {5, 5, 330, 101}};
    for (const CRect& client : clients) {
        // Whole cells across times whole cells down. Only counts that fit are tried, because more
        // icons wrap onto cells already used.
        const int slots = (client.Width() / (icon.cx + spacing)) * (client.Height() / (icon.cy + spacing));
        for (int count = 1; count <= slots; ++count) {
            SCOPED_TRACE(Describe(client, count));
            const std::vector<CPoint> positions = AfxArrangeIconPositions(client, count, icon, spacing);
            ASSERT_EQ(positions.size(), static_cast<std::size_t>(count));
            const CRect tileArea = AfxTileArea(client, count, icon, spacing);
            // Starts at the client's bottom so that min finds the top of the highest icon row.
            int highestTop = client.bottom;
            for (std::size_t i = 0; i < positions.size(); ++i) {
                const CRect r{positions[i].x, positions[i].y, positions[i].x + icon.cx, positions[i].y + icon.cy};
                EXPECT_TRUE(Inside(r, client)) << "icon " << i;
                // The tile area is computed for the same count, so tiled windows end where the
                // icon rows begin.
                EXPECT_GE(r.top, tileArea.bottom) << "icon " << i;
                highestTop = std::min(highestTop, r.top);
                for (std::size_t j = 0; j < i; ++j) {
                    const CRect other{positions[j].x, positions[j].y, positions[j].x + icon.cx,
                                      positions[j].y + icon.cy};
                    EXPECT_FALSE(Overlap(r, other)) << "icons " << j << " and " << i;
                }
            }
            // No more room is taken from the windows than the icons need.
            EXPECT_EQ(tileArea.bottom, highestTop);
        }
    }
}

// ---------------------------------------------------------------------------
// Keyboard move and size

TEST(AfxTrackWindowRect, Table)
{
    const CRect client{0, 0, 800, 600};
    const CRect window{100, 100, 500, 400};
    const CSize minimum{120, 60};
    const int grip = 20;
    struct Row {
        const char* name;
        CRect start;
        CPoint offset;
        bool sizing;
        CRect client;
        CRect expected;
    };
    // The window is 400 by 300, and a 20-pixel grip of it must stay over the client. Moving left
    // stops when right = 0 + 20, so left = -380. Moving right stops at left = 800 - 20 = 780.
    // Moving down stops with top = 600 - 20 = 580, while the top may not go above 0. A window
    // narrower than the grip stays wholly inside. Sizing moves only the right and bottom edges,
    // between the minimum size (100 + 120 = 220 and 100 + 60 = 160) and the client's edges. An
    // edge already past the client may come in but never go further out.
    const std::vector<Row> rows = {
        {"no offset leaves it where it is", window, {0, 0}, false, client, window},
        {"moved right and down", window, {32, 16}, false, client, {132, 116, 532, 416}},
        {"moved up, it stops at the top edge", window, {0, -150}, false, client, {100, 0, 500, 300}},
        {"moved down, its caption still shows", window, {0, 900}, false, client, {100, 580, 500, 880}},
        {"moved left, a grip of it stays over the client", window, {-1000, 0}, false, client, {-380, 100, 20, 400}},
        {"moved right, a grip of it stays over the client", window, {1000, 0}, false, client, {780, 100, 1180, 400}},
        {"a window narrower than the grip stays wholly inside",
         {100, 100, 110, 200},
         {-500, 0},
         false,
         client,
         {0, 100, 10, 200}},
        {"a client smaller than the grip holds the window at its corner",
         window,
         {5, 5},
         false,
         {0, 0, 10, 10},
         {0, 0, 400, 300}},
        {"sizing moves the right and bottom edges", window, {32, -16}, true, client, {100, 100, 532, 384}},
        {"sizing stops at the minimum size", window, {-1000, -1000}, true, client, {100, 100, 220, 160}},
        {"sizing stops at the client's edges", window, {1000, 1000}, true, client, {100, 100, 800, 600}},
        {"an edge beyond the client's may come in", {100, 100, 900, 400}, {-50, 0}, true, client, {100, 100, 850, 400}},
        {"an edge beyond the client's goes no further",
         {100, 100, 900, 400},
         {50, 0},
         true,
         client,
         {100, 100, 900, 400}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxTrackWindowRect(row.start, row.offset, row.sizing, row.client, minimum, grip), row.expected);
    }
}
