/*
 * Drags a halftone outline of a splitter's bar across the splitter while a move lasts. The
 * constructor clamps the starting left edge with AfxClampSplitterBar, puts the Outline child above
 * the panes and gives the splitter the focus and the keyboard grab. A keyboard move also grabs the
 * mouse and puts the pointer on the bar. TrackTo follows the pointer, and Step moves the bar by a
 * step and the pointer with it. The QPointer members turn each call into a no-op once the splitter
 * or the outline is gone.
 */
#include "platform/windows/splittertracker.h"

#include "platform/windows/splitterlayout.h"

#include <QCursor>
#include <QPainter>

#include <algorithm>

namespace {

// The outline: every other pixel in the text colour, the panes showing
// through the rest, like the classic halftone drag outline.
class Outline : public QWidget {
public:
    // Pointer events over the strip go to the splitter underneath, not to the outline.
    explicit Outline(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Dense4Pattern fills every other pixel, and the panes show through the unfilled ones.
        painter.fillRect(rect(), QBrush(palette().color(QPalette::WindowText), Qt::Dense4Pattern));
    }
};

}  // namespace

CSplitterTracker::CSplitterTracker(QWidget* splitter, int barLeft, int top, int bottom, bool keyboard, int grabOffset)
    : m_splitter(splitter), m_barLeft(AfxClampSplitterBar(splitter->width(), barLeft)), m_top(top), m_bottom(bottom),
      m_keyboard(keyboard), m_grabOffset(grabOffset)
{
    auto* outline = new Outline(splitter);
    m_outline = outline;
    PlaceOutline();
    // Raised so that it lies above the panes, which are its siblings.
    outline->raise();
    outline->show();

    splitter->setFocus(Qt::OtherFocusReason);
    splitter->grabKeyboard();
    if (m_keyboard) {
        splitter->grabMouse(Qt::SplitHCursor);
        PlacePointer();
    }
}

CSplitterTracker::~CSplitterTracker()
{
    // Deleting through data() is a no-op when the outline already went with the splitter.
    delete m_outline.data();
    if (QWidget* splitter = m_splitter) {
        // A grab is released only when the splitter still holds it, so a grab another widget has
        // taken since stays in place.
        if (QWidget::keyboardGrabber() == splitter)
            splitter->releaseKeyboard();
        if (QWidget::mouseGrabber() == splitter)
            splitter->releaseMouse();
    }
}

void CSplitterTracker::TrackTo(int x)
{
    if (!m_splitter)
        return;
    // Example: with grabOffset 2 and the pointer at x 150, the bar's left edge goes to 148, then
    // is clamped to the splitter's width.
    m_barLeft = AfxClampSplitterBar(m_splitter->width(), x - m_grabOffset);
    PlaceOutline();
}

void CSplitterTracker::Step(int dx)
{
    if (!m_splitter)
        return;
    m_barLeft = AfxClampSplitterBar(m_splitter->width(), m_barLeft + dx);
    PlaceOutline();
    PlacePointer();
}

void CSplitterTracker::PlaceOutline()
{
    if (!m_outline || !m_splitter)
        return;
    // Cut at the inside's right edge when the inside is narrower than the bar.
    const int width = std::clamp(m_splitter->width() - kSplitterBorder - m_barLeft, 0, kSplitterBarWidth);
    // The height falls to 0 when bottom lies above top.
    m_outline->setGeometry(m_barLeft, m_top, width, std::max(m_bottom - m_top, 0));
}

void CSplitterTracker::PlacePointer()
{
    // The pointer goes grabOffset pixels into the bar, halfway down its span, mapped to screen
    // coordinates.
    if (m_splitter)
        QCursor::setPos(m_splitter->mapToGlobal(QPoint(m_barLeft + m_grabOffset, (m_top + m_bottom) / 2)));
}
