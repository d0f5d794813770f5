/*
 * Moves an outline rectangle by the pointer or the arrow keys until the owner is told to fix or
 * cancel. The move is kept as an offset from its start. The rule turns the offset into the
 * rectangle and, taking it by reference, may trim the offset as well. Key and Mouse return nullopt
 * while the move goes on, true to fix and false to cancel. Mouse moves set the offset from the
 * pointer, and keyboard steps add to it and then bring the pointer along, so that pointer and
 * outline stay together. The constructor takes the focus and the grabs, and the destructor drops
 * the outline and any grab the owner still holds.
 */
#include "platform/windows/tracker.h"

#include "platform/core/virtualkeys.h"
#include "platform/keys/accel.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kKeyStep = 16;  // pixels per arrow key; 1 with Ctrl

// The outline: every other pixel in the text colour, what lies below showing
// through the rest, like the classic halftone drag outline. A frame is masked
// to its edges, so that inside it the pointer and the eye reach what is below.
class Outline : public QWidget {
public:
    Outline(QWidget* parent, int frameWidth) : QWidget(parent), m_frameWidth(frameWidth)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void Place(const QRect& rect)
    {
        setGeometry(rect);
        // Example: for a 100 by 60 rectangle with frameWidth 4, the mask is the whole rectangle
        // less the inner 92 by 52 area at (4,4), which leaves a 4-pixel border. With 0 no mask is
        // set and the whole rectangle is filled.
        if (m_frameWidth > 0) {
            const QRect all(QPoint(0, 0), rect.size());
            const int w = m_frameWidth;
            setMask(QRegion(all).subtracted(QRegion(all.adjusted(w, w, -w, -w))));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(palette().color(QPalette::WindowText), Qt::Dense4Pattern));
    }

private:
    int m_frameWidth;
};

}  // namespace

CTracker::CTracker(QWidget* owner, QWidget* area, Rule rule, int frameWidth, bool keyboard, QPoint grip,
                   Qt::CursorShape cursor)
    : m_owner(owner), m_area(area), m_rule(std::move(rule)), m_keyboard(keyboard), m_grip(grip)
{
    // The starting offset is (0,0), so this is where the rule puts the outline before anything has
    // moved.
    m_rect = m_rule(m_offset);
    auto* outline = new Outline(area, frameWidth);
    m_outline = outline;
    PlaceOutline();
    outline->raise();
    outline->show();

    owner->setFocus(Qt::OtherFocusReason);
    owner->grabKeyboard();
    if (m_keyboard) {
        owner->grabMouse(cursor);
        PlacePointer();
    }
}

CTracker::~CTracker()
{
    delete m_outline.data();
    if (QWidget* owner = m_owner) {
        if (QWidget::keyboardGrabber() == owner)
            owner->releaseKeyboard();
        if (QWidget::mouseGrabber() == owner)
            owner->releaseMouse();
    }
}

std::optional<bool> CTracker::Key(const QKeyEvent& key)
{
    // Ctrl gives 1-pixel steps for fine placement; without it each step is kStep pixels.
    const int step = key.modifiers() & Qt::ControlModifier ? 1 : kKeyStep;
    switch (AfxVirtualKeyFromQtKey(key.key())) {
    case VK_LEFT:
        MoveBy({-step, 0});
        break;
    case VK_RIGHT:
        MoveBy({step, 0});
        break;
    case VK_UP:
        MoveBy({0, -step});
        break;
    case VK_DOWN:
        MoveBy({0, step});
        break;
    case VK_RETURN:
        return true;
    case VK_ESCAPE:
        return false;
    default:
        break;
    }
    // Any other key, including one with no virtual-key mapping, leaves the move running.
    return std::nullopt;
}

std::optional<bool> CTracker::Mouse(const QMouseEvent& event)
{
    const bool left = event.button() == Qt::LeftButton;
    switch (event.type()) {
    case QEvent::MouseMove:
        if (m_owner && m_area) {
            // The pointer's position is mapped from the owner into the area, then the grip is
            // taken away. Example: grip (50,10) and pointer at (80,10) in the area give an offset
            // of (30,0), before the rule trims it.
            m_offset = m_owner->mapTo(m_area, event.position().toPoint()) - m_grip;
            m_rect = m_rule(m_offset);
            PlaceOutline();
        }
        break;
    case QEvent::MouseButtonPress:
        // A keyboard move is fixed by pressing the left button, and a mouse move by releasing it;
        // other buttons do nothing.
        if (m_keyboard && left)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (!m_keyboard && left)
            return true;
        break;
    default:
        break;
    }
    return std::nullopt;
}

void CTracker::MoveBy(QPoint offset)
{
    // The rule may trim m_offset, and the trimmed value is kept, so each step starts from the
    // allowed position and does not build up past a limit.
    m_offset += offset;
    m_rect = m_rule(m_offset);
    PlaceOutline();
    PlacePointer();
}

void CTracker::PlaceOutline()
{
    // m_outline only ever holds the Outline the constructor made, so the cast matches; it is null
    // once that widget is gone.
    if (auto* outline = static_cast<Outline*>(m_outline.data()))
        outline->Place(m_rect);
}

void CTracker::PlacePointer()
{
    if (m_area)
        QCursor::setPos(m_area->mapToGlobal(m_grip + m_offset));
}
