/*
 * Reads the view again on each call. A view with a figure name is a graphic named after that
 * figure. Any other view is a document named after its parent frame's window text. That document
 * exposes GetAccessibleText through a read-only text interface with no cursor and no selection.
 */
#include "platform/access/viewaccessible.h"

#include "platform/access/hostedwnd.h"
#include "platform/docview/view.h"
#include "platform/windows/framewnd.h"

#include <algorithm>

CViewAccessible::CViewAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Document) {}

CView* CViewAccessible::View() const
{
    return AfxHostedWnd<CView>(object());
}

QAccessible::Role CViewAccessible::role() const
{
    const CView* view = View();
    // This role also decides in interface_cast whether the text interface is offered at all.
    return view && !view->GetFigureName().empty() ? QAccessible::Graphic : QAccessible::Document;
}

QString CViewAccessible::text(QAccessible::Text t) const
{
    const CView* view = View();
    // Only the name is overridden; every other text, and every text once the view has gone, comes
    // from QAccessibleWidget.
    if (!view || t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    if (const std::string figure = view->GetFigureName(); !figure.empty())
        return QString::fromStdString(figure);
    const CFrameWnd* frame = view->GetParentFrame();
    return frame ? QString::fromStdString(frame->GetWindowText()) : QString();
}

void* CViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface && role() == QAccessible::Document)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString CViewAccessible::ViewText() const
{
    const CView* view = View();
    return view ? QString::fromStdString(view->GetAccessibleText()) : QString();
}

QString CViewAccessible::text(int startOffset, int endOffset) const
{
    const QString all = ViewText();
    // With the text "abc", text(1, -1) cuts the end to 3 and gives "bc"; text(5, 2) clamps the
    // start to 2 and gives an empty string.
    if (endOffset < 0 || endOffset > all.size())
        endOffset = int(all.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

int CViewAccessible::characterCount() const
{
    return int(ViewText().size());
}

void CViewAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString CViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run without attributes over the whole text.
    *startOffset = offset < 0 ? -1 : 0;
    *endOffset = offset < 0 ? -1 : characterCount();
    // A negative offset gets -1 for both bounds; any other offset, even one past the end, gets 0
    // through characterCount.
    return {};
}
