// CSplitterTracker: one move of a splitter's bar, from its start to its end.
// While it lasts an outline of the bar (a halftone strip the bar's size, on a
// child widget above the panes) follows the pointer, confined to the pane
// area, and the splitter holds the focus and the keyboard grab: the key filter
// steps aside for a window holding the grab, so the arrow keys, Enter and Esc
// reach the move and no accelerator fires. A keyboard move also holds the
// mouse, with the left-right sizing pointer placed on the bar.
//
// Whether the move is fixed or cancelled is the splitter's business; ending
// the tracker (destroying it) takes the outline away and releases the grabs.
#pragma once

#include <QPointer>
#include <QWidget>

class CSplitterTracker {
public:
    // Starts a move of the bar whose left edge is at `barLeft` in `splitter`,
    // spanning `top` to `bottom`; the pointer holds it `grabOffset` pixels in.
    CSplitterTracker(QWidget* splitter, int barLeft, int top, int bottom, bool keyboard, int grabOffset);
    ~CSplitterTracker();
    CSplitterTracker(const CSplitterTracker&) = delete;
    CSplitterTracker& operator=(const CSplitterTracker&) = delete;

    bool IsKeyboard() const { return m_keyboard; }
    // Where the outline's left edge is now, in the splitter's client area.
    int BarLeft() const { return m_barLeft; }
    // The pointer is at `x` in the splitter: the outline follows.
    void TrackTo(int x);
    // A keyboard step of `dx` pixels: the outline moves, and the pointer with it.
    void Step(int dx);

private:
    void PlaceOutline();
    void PlacePointer();

    QPointer<QWidget> m_splitter;
    QPointer<QWidget> m_outline;
    int m_barLeft;
    int m_top;
    int m_bottom;
    bool m_keyboard;
    int m_grabOffset;
};
