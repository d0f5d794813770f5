// How a toolbar looks: its metrics on top of the application style. Its
// buttons, palette frame and close box are drawn with the classic edges
// (drawing/edges.h).
//
// Between the bar's edge and its buttons: docked, a one-pixel border and one of
// face; floating, a three-pixel raised frame (the palette's resizing edge) and
// one of face. A floating palette's buttons sit below a small caption, where it
// is dragged, with a box that hides the bar.
#pragma once

class QStyle;

constexpr int kToolBarDockedFrame = 1;
constexpr int kToolBarFloatingFrame = 3;
constexpr int kToolBarItemMargin = 1;
constexpr int kPaletteCaptionHeight = 14;
constexpr int kPaletteCaptionGap = 1;

// From the bar's edge to its buttons' area.
constexpr int AfxToolBarMargin(bool floating)
{
    return (floating ? kToolBarFloatingFrame : kToolBarDockedFrame) + kToolBarItemMargin;
}

// The style every toolbar is given (a QProxyStyle shared by all): no handle,
// and the whole background is where Qt's toolbar dragging starts.
QStyle* AfxToolBarStyle();
