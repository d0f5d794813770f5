#include "platform/windows/mdilayout.h"

#include <algorithm>
#include <climits>

namespace {

// right - left, in 64 bits so extreme rectangles cannot overflow, and never negative.
int Extent(int from, int to)
{
    const long long length = static_cast<long long>(to) - from;
    return static_cast<int>(std::clamp<long long>(length, 0, INT_MAX));
}

// The client with its size taken as zero where an edge lies before its opposite.
CRect Normalised(const CRect& client)
{
    return {client.left, client.top, client.left + Extent(client.left, client.right),
            client.top + Extent(client.top, client.bottom)};
}

// Edge k of `parts` equal parts of `length`: the remainders fall where the
// division leaves them, and part k ends exactly where part k + 1 begins.
int Edge(int start, int length, int k, int parts)
{
    return start + static_cast<int>(static_cast<long long>(length) * k / parts);
}

int CeilSqrt(int n)
{
    int root = 1;
    while (static_cast<long long>(root) * root < n)
        ++root;
    return root;
}

// The cells icons sit in: `spacing` to the left of and below each icon.
struct IconGrid {
    int pitchX = 1;
    int pitchY = 1;
    int perRow = 1;
    int rows = 1;
};

IconGrid MakeIconGrid(const CRect& area, CSize iconSize, int spacing)
{
    const long long gap = std::max(0, spacing);
    IconGrid grid;
    grid.pitchX = static_cast<int>(std::clamp<long long>(std::max(0, iconSize.cx) + gap, 1, INT_MAX));
    grid.pitchY = static_cast<int>(std::clamp<long long>(std::max(0, iconSize.cy) + gap, 1, INT_MAX));
    grid.perRow = std::max(1, area.Width() / grid.pitchX);
    grid.rows = std::max(1, area.Height() / grid.pitchY);
    return grid;
}

}  // namespace

std::vector<CRect> AfxCascadeRects(const CRect& client, int count, int captionHeight, CSize minimum)
{
    std::vector<CRect> rects;
    if (count <= 0)
        return rects;
    const CRect area = Normalised(client);
    const int step = std::max(0, captionHeight);
    const int minWidth = std::max(0, minimum.cx);
    const int minHeight = std::max(0, minimum.cy);

    // Pass 1: how many windows one stack holds before a window of the minimum
    // size would cross the right or bottom edge.
    int perStack = count;
    if (step > 0) {
        const int room = std::min(area.Width() - minWidth, area.Height() - minHeight);
        perStack = room < 0 ? 1 : 1 + room / step;
    }
    const int stack = std::min(count, perStack);

    // Pass 2: one size for all, so the last window of a full stack ends at the edges.
    const int offset = (stack - 1) * step;
    const int width = std::max(area.Width() - offset, minWidth);
    const int height = std::max(area.Height() - offset, minHeight);

    rects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int shift = (i % stack) * step;
        const int x = area.left + shift;
        const int y = area.top + shift;
        rects.push_back({x, y, x + width, y + height});
    }
    return rects;
}

std::vector<CRect> AfxTileRects(const CRect& client, int count, bool horizontal)
{
    std::vector<CRect> rects;
    if (count <= 0)
        return rects;
    const CRect area = Normalised(client);
    const int strips = count <= 3 ? count : CeilSqrt(count);
    const int perStrip = count / strips;
    const int fuller = count % strips;  // the last strips hold one window more

    // Strips are rows when tiling horizontally and columns otherwise.
    const int acrossStart = horizontal ? area.top : area.left;
    const int acrossLength = horizontal ? area.Height() : area.Width();
    const int alongStart = horizontal ? area.left : area.top;
    const int alongLength = horizontal ? area.Width() : area.Height();

    rects.reserve(static_cast<std::size_t>(count));
    for (int s = 0; s < strips; ++s) {
        const int a0 = Edge(acrossStart, acrossLength, s, strips);
        const int a1 = Edge(acrossStart, acrossLength, s + 1, strips);
        const int cells = perStrip + (s >= strips - fuller ? 1 : 0);
        for (int c = 0; c < cells; ++c) {
            const int b0 = Edge(alongStart, alongLength, c, cells);
            const int b1 = Edge(alongStart, alongLength, c + 1, cells);
            rects.push_back(horizontal ? CRect{b0, a0, b1, a1} : CRect{a0, b0, a1, b1});
        }
    }
    return rects;
}

CRect AfxTileArea(const CRect& client, int minimizedCount, CSize iconSize, int spacing)
{
    if (minimizedCount <= 0)
        return Normalised(client);
    const IconGrid grid = MakeIconGrid(Normalised(client), iconSize, spacing);
    const int rows = std::min((minimizedCount - 1) / grid.perRow + 1, grid.rows);
    const long long reserve = static_cast<long long>(rows) * grid.pitchY;
    CRect area = Normalised(client);
    area.bottom = static_cast<int>(std::max<long long>(area.top, area.bottom - reserve));
    return area;
}

std::vector<CPoint> AfxArrangeIconPositions(const CRect& client, int count, CSize iconSize, int spacing)
{
    std::vector<CPoint> positions;
    if (count <= 0)
        return positions;
    const CRect area = Normalised(client);
    const IconGrid grid = MakeIconGrid(area, iconSize, spacing);
    const long long slots = static_cast<long long>(grid.perRow) * grid.rows;

    positions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int slot = static_cast<int>(i % slots);
        const int row = slot / grid.perRow;
        const int column = slot % grid.perRow;
        const int x = static_cast<int>(area.left + std::max(0, spacing) + static_cast<long long>(column) * grid.pitchX);
        const int y = static_cast<int>(area.bottom - static_cast<long long>(row + 1) * grid.pitchY);
        positions.push_back({x, y});
    }
    return positions;
}

CRect AfxTrackWindowRect(const CRect& start, CPoint offset, bool sizing, const CRect& client, CSize minimum, int grip)
{
    const CRect area = Normalised(client);
    // max(low, min(value, high)): where the bounds cross, the lower one wins.
    const auto bound = [](long long value, long long low, long long high) {
        return static_cast<int>(std::max(low, std::min(value, high)));
    };
    if (sizing) {
        const int right =
            bound(static_cast<long long>(start.right) + offset.x,
                  static_cast<long long>(start.left) + std::max(0, minimum.cx), std::max(area.right, start.right));
        const int bottom =
            bound(static_cast<long long>(start.bottom) + offset.y,
                  static_cast<long long>(start.top) + std::max(0, minimum.cy), std::max(area.bottom, start.bottom));
        return {start.left, start.top, right, bottom};
    }
    const int width = Extent(start.left, start.right);
    const int height = Extent(start.top, start.bottom);
    const int across = std::min({std::max(0, grip), width, area.Width()});
    const int down = std::min(std::max(0, grip), area.Height());
    const int left = bound(static_cast<long long>(start.left) + offset.x,
                           static_cast<long long>(area.left) + across - width, area.right - across);
    const int top = bound(static_cast<long long>(start.top) + offset.y, area.top, area.bottom - down);
    return {left, top, left + width, top + height};
}
