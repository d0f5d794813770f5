/*
 * Keeps the focus-cue flag as a dynamic property on the top-level widget that holds a CWnd. The
 * flag is therefore set for each top-level window and goes with it.
 */
#include "platform/windows/focuscues.h"

#include "platform/windows/wnd.h"

#include <QVariant>
#include <QWidget>

namespace {

// Kept on the top-level widget itself, so it goes with the window.
constexpr const char* kShownProperty = "vantorFocusCuesShown";

QWidget* TopLevelOf(const CWnd* wnd)
{
    // A null CWnd, or one without a widget, gives no window, so both functions report false or do
    // nothing.
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    return widget ? widget->window() : nullptr;
}

}  // namespace

bool AfxFocusCuesShown(const CWnd* wnd)
{
    const QWidget* top = TopLevelOf(wnd);
    return top && top->property(kShownProperty).toBool();
}

void AfxShowFocusCues(const CWnd* wnd, bool show)
{
    QWidget* top = TopLevelOf(wnd);
    if (!top || top->property(kShownProperty).toBool() == show)
        return;
    top->setProperty(kShownProperty, show);
    if (QWidget* focus = top->focusWidget())
        focus->update();
}
