/*
 * Computes the bars' geometry as plain rectangles. AfxLayoutToolBar sends Row and Column to one
 * pass that stacks slots along one axis, and Wrap to a pass that starts a new row before a button
 * that would pass the wrap width. AfxToolBarWrapWidth reruns the wrapped layout to choose a width
 * for a palette being resized, and AfxLayoutStatusPanes hands the bar's free width to a stretching
 * pane.
 */
#include "platform/bars/barlayout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

CSize AfxToolBarButtonSize(CSize image)
{
    return {image.cx + 7, image.cy + 7};
}

namespace {

// Each slot takes the button's length along the line, or kToolBarGapWidth for a gap, and the
// button's full thickness across: with 23 by 22 buttons, a row of button, gap, button gives x
// 0–23, 23–31 and 31–54 and a size of 54 by 22.
ToolBarLayout LayoutLine(const std::vector<bool>& gaps, CSize button, bool vertical)
{
    ToolBarLayout layout;
    int pos = 0;
    for (const bool gap : gaps) {
        const int extent = gap ? kToolBarGapWidth : (vertical ? button.cy : button.cx);
        layout.items.push_back(vertical ? CRect{0, pos, button.cx, pos + extent}
                                        : CRect{pos, 0, pos + extent, button.cy});
        pos += extent;
    }
    if (!gaps.empty())
        layout.size = vertical ? CSize{button.cx, pos} : CSize{pos, button.cy};
    return layout;
}

ToolBarLayout LayoutWrapped(const std::vector<bool>& gaps, CSize button, int wrapWidth)
{
    ToolBarLayout layout;
    layout.items.resize(gaps.size());
    std::vector<std::size_t> pendingGaps;  // placed only when a button follows on the same row
    int x = 0;
    int y = 0;
    bool rowEmpty = true;
    bool anyButton = false;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        if (gaps[i]) {
            // A gap at the start of a row is dropped at once; one after a button waits to see
            // whether the next button stays on that row.
            if (!rowEmpty)
                pendingGaps.push_back(i);
            continue;
        }
        const int gapWidth = int(pendingGaps.size()) * kToolBarGapWidth;
        // A row breaks only once it holds a button, so a button wider than the wrap width still
        // sits alone on its row; waiting gaps are then dropped, their rectangles left empty. With
        // a 50-pixel width and 23-pixel buttons, button, gap, button needs 54, so the second
        // button starts a row at y 22.
        if (!rowEmpty && x + gapWidth + button.cx > wrapWidth) {
            pendingGaps.clear();
            x = 0;
            y += button.cy;
        }
        for (const std::size_t g : pendingGaps) {
            layout.items[g] = {x, y, x + kToolBarGapWidth, y + button.cy};
            x += kToolBarGapWidth;
        }
        pendingGaps.clear();
        layout.items[i] = {x, y, x + button.cx, y + button.cy};
        x += button.cx;
        layout.size.cx = std::max(layout.size.cx, x);
        rowEmpty = false;
        anyButton = true;
    }
    if (anyButton)
        layout.size.cy = y + button.cy;
    return layout;
}

}  // namespace

ToolBarLayout AfxLayoutToolBar(const std::vector<bool>& gaps, CSize button, ToolBarFlow flow, int wrapWidth)
{
    switch (flow) {
    case ToolBarFlow::Row:
        return LayoutLine(gaps, button, false);
    case ToolBarFlow::Column:
        return LayoutLine(gaps, button, true);
    case ToolBarFlow::Wrap:
        break;
    }
    return LayoutWrapped(gaps, button, wrapWidth);
}

int AfxToolBarWrapWidth(const std::vector<bool>& gaps, CSize button, CSize requested, bool byHeight)
{
    const int widest = AfxLayoutToolBar(gaps, button, ToolBarFlow::Wrap, std::numeric_limits<int>::max()).size.cx;
    if (!byHeight)
        return std::clamp(requested.cx, button.cx, std::max(widest, button.cx));

    // Every distinct layout appears as some wrap width between one button and
    // the whole row; the narrowest width giving a layout is its own width.
    int best = widest;
    int bestDistance = std::numeric_limits<int>::max();
    // A layout is never wider than the width tried; because the comparison is `<=`, a tie in
    // height goes to the later, narrower layout.
    for (int width = widest; width >= button.cx; --width) {
        const ToolBarLayout layout = AfxLayoutToolBar(gaps, button, ToolBarFlow::Wrap, width);
        const int distance = std::abs(layout.size.cy - requested.cy);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = layout.size.cx;
        }
        width = std::min(width, layout.size.cx);  // skips the widths giving this same layout
    }
    return best;
}

int AfxStatusPaneWidth(UINT id, int textWidth, int screenWidth)
{
    return id == 0 ? screenWidth / 4 : textWidth;
}

std::vector<CRect> AfxLayoutStatusPanes(std::span<const StatusPaneItem> panes, int barWidth, int barHeight)
{
    int total = 0;
    for (const StatusPaneItem& pane : panes)
        total += pane.width + 2 * kStatusPaneInset;
    if (!panes.empty())
        total += (int(panes.size()) - 1) * kStatusPaneGap;
    // Zero when the panes already fill the bar, so the stretching pane only ever grows.
    const int extra = std::max(0, barWidth - total);

    std::vector<CRect> rects;
    int x = 0;
    bool stretched = false;
    for (const StatusPaneItem& pane : panes) {
        int width = pane.width + 2 * kStatusPaneInset;
        // Only the first pane marked to stretch takes the free width.
        if (pane.stretch && !stretched) {
            width += extra;
            stretched = true;
        }
        rects.push_back({x, 0, x + width, barHeight});
        x += width + kStatusPaneGap;
    }
    return rects;
}
