#include "platform/drawing/linerast.h"
#include "platform/drawing/stroke.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

constexpr CRect kEverywhere{-kLineCoordinateLimit, -kLineCoordinateLimit, kLineCoordinateLimit + 1,
                            kLineCoordinateLimit + 1};

std::vector<CRect> Stroke(CPoint from, CPoint to, const CRect& clip, double ratio, int weight)
{
    std::vector<CRect> runs{{1, 2, 3, 4}};  // replaced, not added to
    AfxStrokeLine(from, to, clip, ratio, weight, runs);
    return runs;
}

// The pixels of `runs`; fails the test where two runs share a pixel.
PixelSet Pixels(const std::vector<CRect>& runs)
{
    PixelSet set;
    for (const CRect& r : runs) {
        EXPECT_TRUE(r.left < r.right && r.top < r.bottom) << "an empty run";
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                EXPECT_TRUE(set.insert({x, y}).second) << "(" << x << ", " << y << ") painted twice";
        }
    }
    return set;
}

PixelSet Inside(const PixelSet& set, const CRect& clip)
{
    PixelSet inside;
    for (const auto& [x, y] : set) {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
            inside.insert({x, y});
    }
    return inside;
}

struct Segment {
    CPoint from, to;
};

// Lines in every octant, steep and shallow, with halfway pixels and without,
// and the strokes of an X and a Y on a pane of 310 by 272.
const std::vector<Segment> kSegments = {
    {{0, 0}, {7, 3}},      {{7, 3}, {0, 0}},     {{0, 0}, {3, 7}},     {{3, 7}, {0, 0}},       {{0, 3}, {7, 0}},
    {{0, 0}, {2, 1}},      {{2, 1}, {0, 0}},     {{-8, -3}, {-3, -1}}, {{0, 0}, {9, 0}},       {{4, 9}, {4, 0}},
    {{0, 0}, {310, 272}},  {{310, 0}, {0, 272}}, {{0, 0}, {155, 136}}, {{155, 136}, {310, 0}}, {{155, 136}, {155, 272}},
    {{5, -30}, {-12, 31}}, {{0, 0}, {5, 5}},     {{5, 5}, {5, 5}},
};

}  // namespace

// At ratio 1 a stroke of weight 1 is the line rule's pixels, only gathered into
// runs along the major axis: the rule stays the source of truth.
TEST(Stroke, AtRatioOneIsTheLineRuleInRuns)
{
    const std::vector<CRect> clips = {kEverywhere, {0, 0, 10, 10}, {100, 0, 110, 272}, {-5, -40, 3, 50}, {5, 5, 5, 5}};
    for (const Segment& s : kSegments) {
        for (const CRect& clip : clips) {
            SCOPED_TRACE(testing::Message()
                         << "(" << s.from.x << ", " << s.from.y << ") to (" << s.to.x << ", " << s.to.y << "), clip "
                         << clip.left << ", " << clip.top << ", " << clip.right << ", " << clip.bottom);
            const std::vector<CRect> runs = Stroke(s.from, s.to, clip, 1, 1);
            PixelSet rule;
            for (const CPoint& p : AfxRasterizeLine(s.from, s.to, clip))
                rule.insert({p.x, p.y});
            EXPECT_EQ(Pixels(runs), rule);
            for (const CRect& r : runs)
                EXPECT_TRUE(r.right - r.left == 1 || r.bottom - r.top == 1) << "a run one pixel across";
        }
    }
}

// What a partial exposure rasterises: exactly the full stroke's pixels inside
// the clip, at every ratio.
TEST(Stroke, ClippedIsTheFullStrokeInsideTheClip)
{
    struct Row {
        double ratio;
        int weight;
        CRect clip;
    };
    const std::vector<Row> rows = {
        {1, 1, {100, 0, 110, 300}},  // a 10-pixel strip a moving bar exposes
        {1, 1, {0, 130, 400, 140}}, {1, 3, {2, 2, 9, 9}},           {1.25, 1, {120, 0, 133, 400}},
        {1.5, 2, {0, 0, 30, 30}},   {1.75, 2, {-3, 200, 600, 207}}, {2, 2, {300, 250, 620, 545}},
        {3, 3, {1, 1, 2, 2}},       {3, 3, {0, 0, 0, 900}},
    };
    for (const Row& row : rows) {
        for (const Segment& s : kSegments) {
            SCOPED_TRACE(testing::Message() << "ratio " << row.ratio << ", (" << s.from.x << ", " << s.from.y
                                            << ") to (" << s.to.x << ", " << s.to.y << ")");
            const PixelSet full = Pixels(Stroke(s.from, s.to, kEverywhere, row.ratio, row.weight));
            EXPECT_EQ(Pixels(Stroke(s.from, s.to, row.clip, row.ratio, row.weight)), Inside(full, row.clip));
        }
    }
}

TEST(Stroke, WorkedExamples)
{
    struct Row {
        const char* name;
        CPoint from, to;
        double ratio;
        int weight;
        std::vector<CRect> runs;
    };
    const std::vector<Row> rows = {
        {"across at 2", {0, 0}, {3, 0}, 2, 2, {{0, 0, 6, 2}}},
        {"back across at 2: its own start, not its end", {3, 0}, {0, 0}, 2, 2, {{2, 0, 8, 2}}},
        {"down at 3", {1, 0}, {1, 2}, 3, 3, {{3, 0, 6, 6}}},
        {"across at 1.5: three device columns for two logical", {0, 0}, {2, 0}, 1.5, 2, {{0, 0, 3, 2}}},
        // Each band lies exactly halfway between two rows: it goes up.
        {"diagonal at 2: two pixels high in every column",
         {0, 0},
         {2, 2},
         2,
         2,
         {{0, -1, 1, 1}, {1, 0, 2, 2}, {2, 1, 3, 3}, {3, 2, 4, 4}}},
        {"weight 3 at 1: centred on the rule's pixels", {0, 1}, {3, 1}, 1, 3, {{0, 0, 3, 3}}},
        {"zero length", {4, 4}, {4, 4}, 2, 2, {}},
        {"weight 0", {0, 0}, {3, 0}, 1, 0, {}},
        {"beyond the coordinate range", {0, 0}, {kLineCoordinateLimit + 1, 0}, 1, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Stroke(row.from, row.to, kEverywhere, row.ratio, row.weight), row.runs);
    }
}

// The fault this pins: on a screen of 1.25, 1.5 or 1.75 device pixels to a
// logical one a stroke was 1 device pixel across in some places and 2 in
// others, and at 2 and 3 it was a staircase of blocks. Now every device pixel
// along the major axis has exactly `weight` pixels across, centred on the
// line within half a device pixel; the stroke covers exactly the device pixels
// of the logical ones the rule draws along the major axis; and lines of a path
// meet without a gap or an overlap.
TEST(Stroke, EvenWeightAlongTheSameLineAtEveryRatio)
{
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        const int weight = int(std::lround(ratio));
        for (const Segment& s : kSegments) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", (" << s.from.x << ", " << s.from.y << ") to ("
                                            << s.to.x << ", " << s.to.y << ")");
            const long long dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
            const bool xMajor = std::llabs(dx) >= std::llabs(dy);
            const PixelSet pixels = Pixels(Stroke(s.from, s.to, kEverywhere, ratio, weight));
            std::map<int, std::vector<int>> across;  // major coordinate -> minor ones
            for (const auto& [x, y] : pixels)
                across[xMajor ? x : y].push_back(xMajor ? y : x);

            // The device pixels whose centres lie in the logical pixels drawn.
            const int du = int(xMajor ? dx : dy);
            const int u0 = xMajor ? s.from.x : s.from.y;
            const int first = du > 0 ? u0 : u0 + du + 1;
            const int last = du > 0 ? u0 + du - 1 : u0;
            std::vector<int> expectedMajor;
            for (int u = int(std::floor(first * ratio)) - 1; u <= int(std::ceil((last + 1) * ratio)); ++u) {
                const double centre = (u + 0.5) / ratio;
                if (du != 0 && centre >= first && centre < last + 1)
                    expectedMajor.push_back(u);
            }
            std::vector<int> major;
            for (const auto& [u, minor] : across)
                major.push_back(u);
            EXPECT_EQ(major, expectedMajor);

            for (const auto& [u, minor] : across) {
                ASSERT_EQ(int(minor.size()), weight) << "device pixel " << u << " along the line";
                EXPECT_EQ(minor.back() - minor.front() + 1, weight) << "a gap across at " << u;
                // The ideal line through the logical pixels' centres, in device pixels.
                const double fu = xMajor ? s.from.x : s.from.y, fv = xMajor ? s.from.y : s.from.x;
                const double slope = double(xMajor ? dy : dx) / du;
                const double line = ((fv + 0.5) + ((u + 0.5) / ratio - (fu + 0.5)) * slope) * ratio;
                const double middle = (minor.front() + minor.back() + 1) / 2.0;
                EXPECT_LE(std::abs(middle - line), 0.5 + 1e-9) << "device pixel " << u << " along the line";
            }
        }

        // The X's two strokes and the Y's arms, each a path of two lines.
        SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", a path");
        const PixelSet arm1 = Pixels(Stroke({0, 0}, {155, 136}, kEverywhere, ratio, weight));
        const PixelSet arm2 = Pixels(Stroke({155, 136}, {310, 0}, kEverywhere, ratio, weight));
        std::set<int> columns1, columns2;
        for (const auto& p : arm1)
            columns1.insert(p.first);
        for (const auto& p : arm2)
            columns2.insert(p.first);
        EXPECT_EQ(*columns1.rbegin() + 1, *columns2.begin()) << "the arms meet column to column";
    }
}
