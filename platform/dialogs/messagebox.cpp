#include "platform/dialogs/messagebox.h"

#include "platform/dialogs/modalloop.h"
#include "platform/core/resourceset.h"
#include "platform/core/stdids.h"
#include "platform/application/winapp.h"
#include "platform/windows/wnd.h"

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

int AfxMessageBox(const std::string& text, UINT type)
{
    if (Handler())
        return Handler()(text, type);

    QWidget* owner = AfxActiveBoxOwner();
    if (!owner) {
        if (CWnd* main = AfxGetMainWnd(); main && main->IsWindowVisible())
            owner = main->GetWidget();
    }
    const CWinApp* app = AfxGetApp();
    QMessageBox box(owner);
    box.setWindowTitle(QString::fromStdString(app ? app->m_pszAppName : std::string()));
    box.setText(QString::fromStdString(text));
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    if ((type & 0xF0) == MB_ICONEXCLAMATION)
        box.setIcon(QMessageBox::Warning);
    else if ((type & 0xF0) == MB_ICONINFORMATION)
        box.setIcon(QMessageBox::Information);
    // The box has only OK, which is also what Esc and an end of session give.
    AfxRunModalLoop(box, QMessageBox::Ok);
    return IDOK;
}

int AfxMessageBox(UINT idPrompt, UINT type)
{
    return AfxMessageBox(AfxLoadString(idPrompt).value_or(std::string()), type);
}
