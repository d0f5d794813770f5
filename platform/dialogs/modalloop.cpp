#include "platform/dialogs/modalloop.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct OpenLoop {
    QPointer<QDialog> dialog;
    int cancelCode;
};

// Innermost last: modal loops nest.
std::vector<OpenLoop>& OpenLoops()
{
    static std::vector<OpenLoop> loops;
    return loops;
}

// The end that waits for the loops to unwind; empty when none waits.
std::function<void()>& PendingEnd()
{
    static std::function<void()> end;
    return end;
}

// Queued, so that it runs from the event loop and not from the code that
// closed the last modal loop, which still has its stack to unwind. The end
// may ask its own questions (whether to save a document): boxes open again
// from the moment it runs.
void PostPendingEnd()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (std::function<void()> end = std::exchange(PendingEnd(), {}))
                end();
        },
        Qt::QueuedConnection);
}

// A modal box is never minimised, maximised or made full-screen: some window
// managers offer those actions whatever the box asks for, and minimising a
// modal box hides the whole program, which cannot be used until it is back.
class KeepNormalState : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto* box = static_cast<QWidget*>(watched);
            constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
            if (box->windowState() & kNotNormal)
                QTimer::singleShot(0, box, [box] {
                    if (box->isVisible())
                        box->showNormal();
                });
        }
        return false;
    }
};

// A dialog with a title and a close box only; Qt turns these flags into the
// window manager's hints (Motif's functions and decorations), and a box with
// an owner becomes transient for it.
void MakeModalBox(QDialog& dialog)
{
    Qt::WindowFlags flags = dialog.windowFlags();
    flags &= ~(Qt::WindowType_Mask | Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint);
    flags |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    if (flags != dialog.windowFlags())
        dialog.setWindowFlags(flags);
    dialog.setWindowModality(Qt::ApplicationModal);
}

}  // namespace

int AfxRunModalLoop(QDialog& dialog, int cancelCode)
{
    if (PendingEnd())
        return cancelCode;

    MakeModalBox(dialog);
    KeepNormalState keepNormal;
    dialog.installEventFilter(&keepNormal);
    QPointer<QDialog> alive(&dialog);
    OpenLoops().push_back({alive, cancelCode});

    const int result = dialog.exec();

    OpenLoops().pop_back();
    if (alive)
        alive->removeEventFilter(&keepNormal);
    if (OpenLoops().empty() && PendingEnd())
        PostPendingEnd();
    return result;
}

void AfxEndModalLoopsThen(std::function<void()> end)
{
    if (PendingEnd())
        return;
    PendingEnd() = std::move(end);
    if (OpenLoops().empty()) {
        PostPendingEnd();
        return;
    }
    // 1. Qt's own boxes inside ours (the file dialog's "replace it?" question)
    //    are cancelled as Esc would.
    const std::vector<OpenLoop> loops = OpenLoops();
    const auto ours = [&loops](const QWidget* widget) {
        return std::any_of(loops.begin(), loops.end(),
                           [widget](const OpenLoop& loop) { return loop.dialog == widget; });
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->isModal() && !ours(dialog))
            dialog->reject();
    }
    // 2. Ours, innermost first, with the code each returns when cancelled.
    for (auto loop = loops.rbegin(); loop != loops.rend(); ++loop) {
        if (loop->dialog)
            loop->dialog->done(loop->cancelCode);
    }
}

int AfxOpenModalLoops()
{
    return int(OpenLoops().size());
}

QWidget* AfxActiveBoxOwner()
{
    QWidget* active = QApplication::activeWindow();
    if (active && active->windowType() == Qt::Tool && active->parentWidget())
        return active->parentWidget()->window();
    return active;
}
