// Geometry of the control bars as plain values, computed before a widget
// applies it: where a toolbar's buttons and gaps go (in a row, a column or
// wrapped rows) and where the status bar's panes lie. Painting only reads the
// rectangles these return.
#pragma once

#include "platform/core/types.h"

#include <span>
#include <vector>

// --- Toolbar -----------------------------------------------------------------

constexpr int kToolBarGapWidth = 8;

// A button is its image plus 7 pixels each way: 16 by 15 images make 23 by 22.
CSize AfxToolBarButtonSize(CSize image);

enum class ToolBarFlow {
    Row,     // one row: docked at the top or bottom
    Column,  // one column: docked at a side; a gap is 8 pixels tall
    Wrap,    // rows no wider than the wrap width: a floating palette
};

struct ToolBarLayout {
    std::vector<CRect> items;  // one per slot; a gap dropped at a row break is empty
    CSize size;
};

// `gaps[i]` tells whether slot i is a gap (else a button). Wrapped rows hold at
// least one button each; gaps at a row break and at the end are dropped.
ToolBarLayout AfxLayoutToolBar(const std::vector<bool>& gaps, CSize button, ToolBarFlow flow, int wrapWidth = 0);

// The wrap width for a floating palette whose content is being resized to
// `requested`. By a side edge (`byHeight` false) the rows fill the requested
// width; by the top or bottom edge the layout whose height comes nearest wins,
// the narrowest of equals.
int AfxToolBarWrapWidth(const std::vector<bool>& gaps, CSize button, CSize requested, bool byHeight);

// --- Status bar ----------------------------------------------------------------

// Between a pane's edge and its text: a one-pixel border and two of padding.
constexpr int kStatusPaneInset = 3;
constexpr int kStatusPaneGap = 2;

// The text width a pane starts with: a quarter of the screen for the message
// pane (identifier 0), the width of its text for an indicator.
int AfxStatusPaneWidth(UINT id, int textWidth, int screenWidth);

struct StatusPaneItem {
    int width;     // of the text area
    bool stretch;  // takes the bar's free width
};

// The panes' rectangles, left to right across a bar `barWidth` by `barHeight`:
// each its width plus the insets, two pixels apart. The stretching pane grows by
// the width left over and never shrinks below its own, so on a narrow bar the
// panes to its right pass the bar's end.
std::vector<CRect> AfxLayoutStatusPanes(std::span<const StatusPaneItem> panes, int barWidth, int barHeight);
