/*
 * Computes the splitter's rectangles in two passes, column widths first and then positions. The
 * column range probes that layout at its two extreme ideals. The bar clamp bounds a dragged bar's
 * left edge on its own, without the layout.
 */
#include "platform/splitter/splitterlayout.h"

#include <algorithm>

SplitterLayout AfxLayoutSplitter(CSize client, int idealWidth)
{
    const int insideWidth = std::max(client.cx - 2 * kSplitterBorder, 0);
    const int insideHeight = std::max(client.cy - 2 * kSplitterBorder, 0);

    // Pass 1: the column widths.
    int width0 = std::min(std::max(idealWidth, 0), insideWidth);
    int width1 = 0;
    // Client 100 wide, ideal 40: inside 96, rest 56, so column 1 gets 49.
    if (const int rest = insideWidth - width0; rest > kSplitterBarWidth) {
        width1 = rest - kSplitterBarWidth;
    } else {
        const int collapsedGap = kSplitterBarWidth - kSplitterBorder;
        // Ideal 92 in that client: rest 4, so column 0 gets 96 less 5, that is 91.
        width0 = insideWidth > collapsedGap ? insideWidth - collapsedGap : insideWidth;
    }

    // Pass 2: the rectangles, left to right.
    const int top = kSplitterBorder;
    const int bottom = top + insideHeight;
    const int left0 = kSplitterBorder;
    const int barLeft = left0 + width0;
    const int left1 = barLeft + kSplitterBarWidth;
    const int insideRight = kSplitterBorder + insideWidth;
    SplitterLayout layout;
    layout.panes[0] = {left0, top, barLeft, bottom};
    layout.panes[1] = {left1, top, left1 + width1, bottom};
    layout.bar = {barLeft, top, std::min(left1, insideRight), bottom};
    return layout;
}

SplitterRange AfxSplitterColumnRange(int clientWidth)
{
    // Column 0's width never falls as its ideal grows.
    const auto width0 = [clientWidth](int ideal) {
        // A client 0 high is enough, since only the width is read.
        return AfxLayoutSplitter({clientWidth, 0}, ideal).panes[0].Width();
    };
    return {width0(0), width0(std::max(clientWidth, 0))};
}

int AfxClampSplitterBar(int clientWidth, int barLeft)
{
    const int insideRight = clientWidth - kSplitterBorder;
    // Client 100: the inside ends at 98, so the bar's left edge stays from 2 to 91.
    const int last = std::max(insideRight - kSplitterBarWidth, kSplitterBorder);
    return std::clamp(barLeft, kSplitterBorder, last);
}
