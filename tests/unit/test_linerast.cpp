/*
 * Tests for AfxRasterizeLine, which turns a segment into pixels: the start is drawn and the end is
 * not, there is one pixel per step along the longer axis, and a pixel exactly halfway between two
 * goes to the upper row or left column. Line() clips to kEverywhere, which spans the whole
 * accepted coordinate range, so most tests see the unclipped pixels. The clip test then checks a
 * clipped call against those same pixels filtered by Inside. Exact tables, octant mirroring and
 * property checks on long lines pin the rule down, and the last test covers the coordinate limits.
 */
#include "platform/drawing/linerast.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

// Right and bottom are one past the limit because the clip is half-open, as Inside shows, so
// pixels at exactly kLineCoordinateLimit stay drawable.
constexpr CRect kEverywhere{-kLineCoordinateLimit, -kLineCoordinateLimit, kLineCoordinateLimit + 1,
                            kLineCoordinateLimit + 1};

std::vector<CPoint> Line(CPoint from, CPoint to)
{
    return AfxRasterizeLine(from, to, kEverywhere);
}

// Drops order and duplicates, so a line drawn forwards can be compared with the same line drawn
// back.
std::set<std::pair<int, int>> AsSet(const std::vector<CPoint>& points)
{
    std::set<std::pair<int, int>> set;
    for (const CPoint& p : points)
        set.insert({p.x, p.y});
    return set;
}

// Half-open, like the rasterizer's clip: {0, 0, 10, 10} holds x and y from 0 to 9 only.
bool Inside(const CPoint& p, const CRect& r)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

TEST(LineRaster, Table)
{
    struct Row {
        const char* name;
        CPoint from, to;
        std::vector<CPoint> pixels;
    };
    // Expected pixels are listed in drawing order, and the end point never appears. In the shallow
    // row (0,0) to (5,2), the ideal y at x = 1..4 is 0.4, 0.8, 1.2 and 1.6, which round to 0, 1, 1
    // and 2.
    const std::vector<Row> rows = {
        {"horizontal, left to right", {0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"horizontal, right to left", {4, 0}, {0, 0}, {{4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {"vertical, downwards", {2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}}},
        {"vertical, upwards", {2, 4}, {2, 1}, {{2, 4}, {2, 3}, {2, 2}}},
        {"45 degrees, down and right", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {"45 degrees, up and left", {3, 3}, {0, 0}, {{3, 3}, {2, 2}, {1, 1}}},
        {"45 degrees, down and left", {3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
        {"45 degrees, up and right", {0, 3}, {3, 0}, {{0, 3}, {1, 2}, {2, 1}}},
        {"zero length draws nothing", {5, 5}, {5, 5}, {}},
        {"one step right: the start only", {0, 0}, {1, 0}, {{0, 0}}},
        {"one step left", {1, 0}, {0, 0}, {{1, 0}}},
        {"one step up", {0, 0}, {0, -1}, {{0, 0}}},
        {"one diagonal step", {1, 1}, {0, 0}, {{1, 1}}},
        {"shallow, down and right", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"shallow, the same line drawn back", {5, 2}, {0, 0}, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {"steep, down and right", {0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {"steep, the same line drawn back", {2, 5}, {0, 0}, {{2, 5}, {2, 4}, {1, 3}, {1, 2}, {0, 1}}},
        {"negative coordinates, drawn towards smaller x",
         {-3, -1},
         {-8, -3},
         {{-3, -1}, {-4, -1}, {-5, -2}, {-6, -2}, {-7, -3}}},
        {"halfway pixel goes to the upper row", {0, 0}, {2, 1}, {{0, 0}, {1, 0}}},
        {"halfway pixel goes to the upper row, drawn back", {2, 1}, {0, 0}, {{2, 1}, {1, 0}}},
        {"halfway pixel goes to the upper row on a rising line", {0, 1}, {2, 0}, {{0, 1}, {1, 0}}},
        {"halfway pixel goes to the left column on a steep line", {0, 0}, {1, 2}, {{0, 0}, {0, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The vectors are compared whole, so order and count matter as well as which pixels are
        // drawn.
        EXPECT_EQ(Line(row.from, row.to), row.pixels);
    }
}

// A line with no halfway pixels (3 x / 7 never ends in .5) looks the same in
// every octant, mirrored: the rule favours no direction.
TEST(LineRaster, EveryOctantMirrorsTheFirst)
{
    // 3x/7 for x from 1 to 6 is 3/7, 6/7, 9/7, 12/7, 15/7 and 18/7, none of them a half. The base
    // is 7 pixels because dx is 7.
    const CPoint end{7, 3};
    const std::vector<CPoint> base = Line({0, 0}, end);
    ASSERT_EQ(base.size(), 7u);
    struct Mirror {
        int sx, sy;
        bool swap;
    };
    // Four sign pairs, each with and without swapping x and y, give all eight octants. map negates
    // first and then swaps.
    for (const Mirror m : {Mirror{1, 1, false}, Mirror{-1, 1, false}, Mirror{1, -1, false}, Mirror{-1, -1, false},
                           Mirror{1, 1, true}, Mirror{-1, 1, true}, Mirror{1, -1, true}, Mirror{-1, -1, true}}) {
        const auto map = [&m](CPoint p) {
            const CPoint s{m.sx * p.x, m.sy * p.y};
            return m.swap ? CPoint{s.y, s.x} : s;
        };
        SCOPED_TRACE(testing::Message() << "towards (" << map(end).x << ", " << map(end).y << ")");
        std::vector<CPoint> expected;
        for (const CPoint& p : base)
            expected.push_back(map(p));
        EXPECT_EQ(Line({0, 0}, map(end)), expected);
    }
}

// Long lines, each drawn both ways: one pixel per step along the major axis,
// touching the one before, each the nearest to the ideal line (a halfway one
// the upper or left), the start drawn and the end not, and the same pixels
// between the ends whichever way the line is drawn.
TEST(LineRaster, LongLinesKeepTheRuleBothWays)
{
    // Exact diagonals, near-diagonals, a near-horizontal line and lines crossing negative
    // coordinates, each tried in both directions below.
    const std::vector<std::pair<CPoint, CPoint>> segments = {
        {{0, 0}, {200, 100}},    {{200, 0}, {0, 100}},  {{0, 0}, {201, 101}},  {{201, 0}, {0, 101}},
        {{100, 50}, {201, 0}},   {{0, 0}, {310, 272}},  {{310, 0}, {0, 272}},  {{-57, 13}, {389, -240}},
        {{5, -300}, {-12, 311}}, {{0, 0}, {1000, 999}}, {{0, 0}, {999, 1000}}, {{0, 0}, {1000, 1}},
    };
    for (const auto& [a, b] : segments) {
        for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            SCOPED_TRACE(testing::Message()
                         << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")");
            const std::vector<CPoint> pixels = Line(from, to);
            // long long keeps the products pv * du and pu * dv below from overflowing int.
            const long long dx = to.x - from.x, dy = to.y - from.y;
            // A tie between |dx| and |dy| counts as x-major.
            const bool xMajor = std::llabs(dx) >= std::llabs(dy);
            const long long du = xMajor ? dx : dy, dv = xMajor ? dy : dx;
            ASSERT_EQ(pixels.size(), std::size_t(std::llabs(du)));
            EXPECT_EQ(pixels.front(), from);
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), to), 0);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const CPoint p = pixels[i];
                const long long pu = xMajor ? p.x - from.x : p.y - from.y;
                const long long pv = xMajor ? p.y - from.y : p.x - from.x;
                EXPECT_EQ(pu, du > 0 ? (long long)i : -(long long)i) << "pixel " << i;
                if (i > 0) {
                    const CPoint q = pixels[i - 1];
                    EXPECT_LE(std::abs(xMajor ? p.y - q.y : p.x - q.x), 1) << "pixel " << i;
                }
                // pv - exact = error / du, which must lie in [-1/2, 1/2).
                const long long error = pv * du - pu * dv;
                // Multiplying error / du by 2|du| gives the bounds used here. For (0,0) to (2,1),
                // pixel 1 has pu 1 and pv 0, so error = -1 and twice = -2 = -|du|, which is
                // allowed; pv 1 would give twice = 2, which is rejected. The bound thus sends the
                // halfway pixel to the smaller coordinate whichever way the line runs.
                const long long twice = 2 * error * (du > 0 ? 1 : -1);
                EXPECT_GE(twice, -std::llabs(du)) << "pixel " << i;
                EXPECT_LT(twice, std::llabs(du)) << "pixel " << i;
            }
        }
        auto forwards = AsSet(Line(a, b));
        auto backwards = AsSet(Line(b, a));
        // Each direction leaves out its own end, so adding the missing end to each set makes both
        // the closed segment.
        forwards.insert({b.x, b.y});
        backwards.insert({a.x, a.y});
        EXPECT_EQ(forwards, backwards) << "(" << a.x << ", " << a.y << ") and (" << b.x << ", " << b.y << ")";
    }
}

TEST(LineRaster, ClipKeepsTheUnclippedPixelsInside)
{
    struct Row {
        const char* name;
        CPoint from, to;
        CRect clip;
    };
    // Rows include a start exactly on the clip's right edge, which the half-open clip leaves out,
    // a clip beside the line that should get nothing, and an empty clip.
    const std::vector<Row> rows = {
        {"shallow line through a box", {-10, -5}, {20, 10}, {0, 0, 10, 10}},
        {"the same line drawn back", {20, 10}, {-10, -5}, {0, 0, 10, 10}},
        {"steep line through a narrow box", {3, -40}, {-5, 60}, {-2, 0, 3, 50}},
        {"start on the clip's right edge, outside", {200, 0}, {0, 100}, {0, 0, 200, 100}},
        {"clip beside the line", {0, 0}, {10, 0}, {0, 1, 10, 5}},
        {"empty clip", {0, 0}, {10, 10}, {5, 5, 5, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CPoint> expected;
        // Clipping must neither shift pixels nor add any: the clipped result has to equal the
        // unclipped pixels filtered by Inside.
        for (const CPoint& p : Line(row.from, row.to)) {
            if (Inside(p, row.clip))
                expected.push_back(p);
        }
        EXPECT_EQ(AfxRasterizeLine(row.from, row.to, row.clip), expected);
    }
}

// A line far longer than its clip costs only the clip's pixels; lines beyond the
// coordinate range draw nothing instead of overflowing.
TEST(LineRaster, CoordinateRange)
{
    // The line spans the whole range, but only the 100 pixels inside the clip come back. Its ideal
    // y stays far below a half that early, so all of them are on row 0.
    const std::vector<CPoint> clipped = AfxRasterizeLine({0, 0}, {kLineCoordinateLimit, 1}, {0, 0, 100, 100});
    ASSERT_EQ(clipped.size(), 100u);
    EXPECT_EQ(clipped.front(), (CPoint{0, 0}));
    EXPECT_EQ(clipped.back(), (CPoint{99, 0}));

    // The limit itself is a valid start: drawn back two steps, it gives the start and one more
    // pixel.
    EXPECT_EQ(Line({kLineCoordinateLimit, 0}, {kLineCoordinateLimit - 2, 0}),
              (std::vector<CPoint>{{kLineCoordinateLimit, 0}, {kLineCoordinateLimit - 1, 0}}));
    // Any end outside the range gives no pixels at all, rather than a clipped or partial line.
    EXPECT_TRUE(Line({0, 0}, {kLineCoordinateLimit + 1, 0}).empty());
    EXPECT_TRUE(Line({INT_MIN, 0}, {0, 0}).empty());
    // Even with a small clip that the line crosses, out-of-range ends give nothing.
    EXPECT_TRUE(AfxRasterizeLine({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {0, 0, 10, 10}).empty());
}
