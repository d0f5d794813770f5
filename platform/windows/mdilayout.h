// Where the window commands put the document windows, as pure functions over
// the MDI client's rectangle. The client area applies the rectangles (frame
// rectangles, title bar included) and computes nothing itself.
//
// Negative counts are taken as zero; a client whose right or bottom edge lies
// before its left or top edge is taken as empty at its top-left corner.
#pragma once

#include "platform/core/types.h"

#include <vector>

// Cascade: window i at the client's top-left corner moved down and right by
// i caption heights, all of one size: the client size less the offset of the
// last window of the stack, never below `minimum`. When the stack would push a
// window of that minimum size out of the client, it starts again at the
// top-left corner, so every window lies inside a client at least `minimum` in
// size; a smaller client gets `minimum`-sized windows at its top-left corner.
// Window i is meant to be raised after window i - 1, so every caption shows.
// `minimum` should be several caption heights, so no window is reduced to its
// title bar. Does not use QMdiArea::cascadeSubWindows, which shrinks them.
std::vector<CRect> AfxCascadeRects(const CRect& client, int count, int captionHeight, CSize minimum);

// Tile: the windows cover the client exactly, without overlap. Up to three
// windows make one strip: stacked rows when `horizontal`, side-by-side columns
// otherwise. More windows make ceil(sqrt(count)) strips (rows or columns),
// each split across into count / strips windows, the last count % strips
// strips holding one more. Every split puts edges at left + length * k / parts,
// so the leftover pixels are spread and neighbouring edges meet. Windows are
// listed strip by strip; when there are more windows than pixels some get
// empty rectangles.
std::vector<CRect> AfxTileRects(const CRect& client, int count, bool horizontal);

// The part of the client left for tiling while `minimizedCount` windows are
// icons: the client less as many rows as AfxArrangeIconPositions fills with
// these icons, so no tiled window covers an icon.
CRect AfxTileArea(const CRect& client, int minimizedCount, CSize iconSize, int spacing);

// Arrange Icons: the top-left corners of minimised windows, in rows along the
// bottom edge from the left, `spacing` pixels between icons and from the left
// and bottom edges. A full row continues in a new row above it; once the rows
// reach the top edge, the next icon starts again at the bottom left (on top of
// the first), so no icon leaves a client that holds one. A client too small
// for one icon still gets one at its bottom-left corner.
std::vector<CPoint> AfxArrangeIconPositions(const CRect& client, int count, CSize iconSize, int spacing);

// Keyboard move and size (the system menu's Move and Size): where a window
// that started at `start` lies once the keys or the pointer have taken it
// `offset` further. A move shifts it whole, keeping its top edge inside the
// client, no lower than `grip` pixels above the client's bottom, and at least
// `grip` pixels of its width (all of a narrower window) over the client, so
// that its caption can always be seen and taken again. Sizing moves its right
// and bottom edges, never making it smaller than `minimum`, nor taking an edge
// past the client's unless it lay beyond it already.
CRect AfxTrackWindowRect(const CRect& start, CPoint offset, bool sizing, const CRect& client, CSize minimum, int grip);
