// Geometry of the splitter of one row and two columns, as plain values: where
// its two panes and the bar between them lie in the splitter's client area.
// The splitter window applies these rectangles; painting and hit-testing of
// the bar only read them.
#pragma once

#include "platform/core/types.h"

// The pane area is inset by a border on every side, and the columns are kept
// apart by the bar.
constexpr int kSplitterBorder = 2;
constexpr int kSplitterBarWidth = 7;

struct SplitterLayout {
    CRect panes[2];  // column 0, then column 1; both the inside height high
    CRect bar;       // the part of the bar inside the border; may be empty
};

// Lays out a client area `client` wide and high, column 0 wanting
// `idealWidth` pixels (a negative ideal counts as 0).
//
// Inside the border the area is W by H (each 0 when the client is smaller than
// the two borders). Column 0 takes min(ideal, W). When more than a bar's width
// is left over, the bar follows and column 1 takes the rest. Otherwise column 1
// collapses to 0 wide and column 0 takes W less 5 pixels (all of W when W is 5
// or less), so the bar's 7 pixels would end flush with the client's right
// edge, over the border.
//
// Column 1 always starts 7 pixels after column 0, even when collapsed (it may
// then start at or past the client's right edge). The bar is the 7 pixels
// after column 0 clipped to the inside area: 7 wide while column 1 shows,
// 5 wide while it is collapsed, and empty (0 wide, at the inside's right edge)
// when W is 5 or less, since column 0 then fills the whole inside.
SplitterLayout AfxLayoutSplitter(CSize client, int idealWidth);

// The widths column 0 can get in a client `clientWidth` wide: from the width an
// ideal of 0 gives to the width an ideal filling the inside gives (the inside
// less 5 pixels, column 1 collapsed). Not every width between is reached: an
// ideal just short of the inside lands on the largest too.
struct SplitterRange {
    int minimum;
    int maximum;
};
SplitterRange AfxSplitterColumnRange(int clientWidth);

// Where a bar being moved may lie in a client `clientWidth` wide: its left
// edge `barLeft` is kept so that the whole bar stays inside the border, and at
// the left border when the inside is narrower than the bar.
int AfxClampSplitterBar(int clientWidth, int barLeft);
