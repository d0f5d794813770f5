// How LineTo's lines reach the screen, as a pure function: the line rule's
// pixels (linerast.h) gathered into runs, and on a denser screen a stroke of
// one even weight along the same line.
//
// The line runs through the centres of the logical pixels the rule draws. On
// a screen of `ratio` device pixels to a logical one, each device pixel along
// the major axis (x when the line is at least as wide as it is tall, else y)
// whose centre lies in one of those logical pixels gets `weight` device pixels
// across: the ones whose centres lie within half the weight of the ideal line,
// a pixel exactly on the edge going to the upper (or left) side. So a stroke
// is equally heavy along its whole length at every ratio, and two lines of a
// path meet without a gap or an overlap. At ratio 1 and weight 1 these are
// exactly the rule's pixels.
#pragma once

#include "platform/core/types.h"

#include <vector>

// Replaces `runs` with the device pixels of the line from `from` to `to`
// (logical pixels, `to` left out) that lie inside `clip` (device pixels), as
// rectangles that do not overlap, each a run of pixels along the major axis
// with the same band across it. The work done is bounded by the clip's
// extent, not by the line's length. Lines beyond the rule's coordinate range
// and zero-length lines have no pixels; so has a weight below 1.
void AfxStrokeLine(CPoint from, CPoint to, const CRect& clip, double ratio, int weight, std::vector<CRect>& runs);
