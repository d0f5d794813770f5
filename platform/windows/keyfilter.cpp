#include "platform/windows/keyfilter.h"

#include "platform/windows/accel.h"
#include "platform/windows/framewnd.h"
#include "platform/application/winapp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// The main window's own window, or one of the tool windows it owns (the
// toolbar's floating palette): keys reaching either are the main window's.
bool IsMainWindows(const QObject* watched, const QWindow* main)
{
    if (watched == main)
        return true;
    const auto* window = qobject_cast<const QWindow*>(watched);
    return window && main && window->type() == Qt::Tool && window->transientParent() == main;
}

class KeyFilter : public QObject {
public:
    using QObject::QObject;

    // On the frames' own windows, not the application: a key is looked at
    // once, as it reaches the main window and before any widget in it sees
    // it, and the other events, which Qt hands every application-wide filter
    // at every widget they pass, never come here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* frame = AfxDynamicDowncast<CFrameWnd>(AfxGetMainWnd());
        // Keys in menus, dialogs and message boxes are theirs, and so are all
        // keys while a window holds the keyboard (a bar being moved).
        if (!frame || !frame->GetWidget() || !IsMainWindows(watched, frame->GetWidget()->windowHandle()) ||
            QApplication::activePopupWidget() || QWidget::keyboardGrabber())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        const KeyStroke stroke{AfxVirtualKeyFromQtKey(key->key()), bool(mods & Qt::ShiftModifier),
                               bool(mods & Qt::ControlModifier), bool(mods & Qt::AltModifier)};
        const std::optional<UINT> command = frame->TranslateKey(stroke);
        if (command == SC_KEYMENU) {
            // The menu bar takes the keyboard at once, as it does for Alt:
            // keys typed right after F10, already queued, are the bar's.
            frame->OnCommand(*command);
        } else if (command) {
            // Taken now, run once this event has returned (framewnd.h says why).
            frame->PostCommand(*command);
        }
        return command.has_value();
    }
};

// Parented to the application, and gone with it.
QPointer<KeyFilter> g_filter;

}  // namespace

void AfxInstallKeyFilter()
{
    if (!g_filter)
        g_filter = new KeyFilter(qApp);
}

void AfxFilterKeysOf(QWindow* window)
{
    if (g_filter && window)
        window->installEventFilter(g_filter);
}
