// CTracker: one move of an outline, from its start to its end: a splitter's
// bar, or a document window moved or sized from the keyboard. While it lasts
// the outline (halftone strips the size of what is moved, on a child widget
// above everything else in its area) follows the pointer or the arrow keys as
// far as its rule lets it, and the window moving it holds the focus and the
// keyboard grab: the key filter steps aside for a window holding the grab, so
// the arrow keys, Enter and Esc reach the move and no accelerator fires. A
// keyboard move also holds the mouse, with the pointer placed on what is moved.
//
// The window moving it hands it the keys and mouse events it gets (Key, Mouse)
// and learns when the move ends, fixed (true) or cancelled (false); doing so
// is that window's business. Ending the tracker (destroying it) takes the outline away
// and releases the grabs.
#pragma once

#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class QWidget;

class CTracker {
public:
    // Where the outline lies when what is moved has gone `offset` from its
    // start; the rule cuts `offset` down to the part of it that it allows.
    using Rule = std::function<QRect(QPoint& offset)>;

    // Starts a move. `owner` takes the focus and the grabs; the outline lies
    // over the children of `area`, in whose coordinates the rule works, and is
    // a frame `frameWidth` pixels wide round the rectangle, or all of it with
    // 0. The pointer holds what is moved at `grip` (in `area`): a keyboard
    // move places it there, with `cursor`.
    CTracker(QWidget* owner, QWidget* area, Rule rule, int frameWidth, bool keyboard, QPoint grip,
             Qt::CursorShape cursor);
    ~CTracker();
    CTracker(const CTracker&) = delete;
    CTracker& operator=(const CTracker&) = delete;

    // Where the outline is now, in `area`.
    QRect Rect() const { return m_rect; }

    // A key the owner got: the arrow keys step 16 pixels (1 with Ctrl), Enter
    // fixes and Esc cancels; every other key is taken and does nothing.
    std::optional<bool> Key(const QKeyEvent& key);
    // A mouse event the owner got: the outline follows the pointer; a click
    // fixes a keyboard move and letting go of the button a mouse move, each
    // where the outline is.
    std::optional<bool> Mouse(const QMouseEvent& event);

private:
    void MoveBy(QPoint offset);
    void PlaceOutline();
    void PlacePointer();

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_area;
    QPointer<QWidget> m_outline;
    Rule m_rule;
    bool m_keyboard;
    QPoint m_grip;
    QPoint m_offset;
    QRect m_rect;
};
