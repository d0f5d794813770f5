/*
 * Shows a message box with only an OK button, or hands the text and type to a test handler when
 * one is set.
 */
#include "platform/dialogs/messagebox.h"

#include "platform/core/resourceset.h"
#include "platform/core/stdids.h"
#include "platform/dialogs/modalloop.h"
#include "platform/windows/wnd.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

}  // namespace

void AfxSetMessageBoxHandler(MessageBoxHandler handler)
{
    Handler() = std::move(handler);
}

int AfxMessageBox(CWnd* owner, const std::string& text, UINT type)
{
    // A set handler replaces the box entirely, and its return value is passed on unchanged.
    if (Handler())
        return Handler()(text, type);

    QWidget* ownerWidget = AfxActiveBoxOwner();
    // A hidden owner window is not used, so the box then opens without an owner.
    if (!ownerWidget && owner && owner->IsWindowVisible())
        ownerWidget = owner->GetWidget();
    QMessageBox box(ownerWidget);
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    box.setText(QString::fromStdString(text));
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    // Only the icon bits 0xF0 are compared; MB_OK and any other value leave the box without an
    // icon.
    if ((type & 0xF0) == MB_ICONEXCLAMATION)
        box.setIcon(QMessageBox::Warning);
    else if ((type & 0xF0) == MB_ICONINFORMATION)
        box.setIcon(QMessageBox::Information);
    // The box has only OK, which is also what Esc and an end of session give.
    AfxRunModalLoop(box, QMessageBox::Ok);
    return IDOK;
}

int AfxMessageBox(CWnd* owner, UINT idPrompt, UINT type)
{
    return AfxMessageBox(owner, AfxLoadString(idPrompt).value_or(std::string()), type);
}
