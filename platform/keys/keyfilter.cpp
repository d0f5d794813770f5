#include "platform/keys/keyfilter.h"

#include "platform/keys/accel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, KeySink sink) : QObject(parent), m_sink(sink) {}

    // On the frames' own windows, not the application: a key is looked at
    // once, as it reaches the main window and before any widget in it sees
    // it, and the other events, which Qt hands every application-wide filter
    // at every widget they pass, never come here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Keys in menus are theirs, and so are all keys while a window holds
        // the keyboard (a bar being moved).
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || QApplication::activePopupWidget() || QWidget::keyboardGrabber())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        const KeyStroke stroke{AfxVirtualKeyFromQtKey(key->key()), bool(mods & Qt::ShiftModifier),
                               bool(mods & Qt::ControlModifier), bool(mods & Qt::AltModifier)};
        return m_sink(window, stroke);
    }

private:
    KeySink m_sink;
};

// Parented to the application, and gone with it.
QPointer<KeyFilter> g_filter;

}  // namespace

void AfxInstallKeyFilter(KeySink sink)
{
    if (!g_filter)
        g_filter = new KeyFilter(qApp, sink);
}

void AfxFilterKeysOf(QWindow* window)
{
    if (g_filter && window)
        window->installEventFilter(g_filter);
}
