/*
 * Asks the user for a file name, through an installed handler when one is set, otherwise through a
 * Qt file dialog run in the platform's modal loop; paths cross in the file system's byte encoding
 * both ways.
 */
#include "platform/filedialog.h"

#include "platform/modalloop.h"
#include "platform/platformstrings.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

FileDialogHandler& Handler()
{
    static FileDialogHandler handler;
    return handler;
}

}  // namespace

void AfxSetFileDialogHandler(FileDialogHandler handler)
{
    Handler() = std::move(handler);
}

std::optional<std::string> AfxPromptFileName(FileDialogKind kind, const std::string& proposed)
{
    const bool open = kind == FileDialogKind::Open;
    const std::string title = AfxLoadString(open ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE).value_or(std::string());
    // With a handler set, no dialog is built: it gets the kind, the loaded title and the proposed
    // name, and its answer is returned as it is.
    if (Handler())
        return Handler()(kind, title, proposed);

    // The dialog belongs to the active window, or to the main frame's widget when no window is
    // active; with neither it has no owner.
    QWidget* owner = QApplication::activeWindow();
    if (!owner && AfxGetMainWnd())
        owner = AfxGetMainWnd()->GetWidget();
    QFileDialog dialog(owner, QString::fromStdString(title));
    // "(*)" lists names without a dot too; the pattern itself stays hidden.
    const QString allFiles = QString::fromStdString(AfxLoadString(AFX_IDS_ALLFILTER).value_or(std::string()));
    dialog.setNameFilter(allFiles + QStringLiteral(" (*)"));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!proposed.empty()) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(proposed));
        const QFileInfo info(name);
        // An absolute proposal also sets the starting directory; a relative or bare name only
        // fills the name field.
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    // Any result but Accepted, including the Rejected the loop is given as its default, counts as
    // cancelled.
    if (AfxRunModalLoop(dialog, QDialog::Rejected) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}
