#include "platform/windows/filedialog.h"

#include "platform/storage/fileerror.h"
#include "platform/windows/messagebox.h"
#include "platform/application/modalloop.h"
#include "platform/core/platformstrings.h"
#include "platform/application/winapp.h"
#include "platform/windows/wnd.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

#include <cerrno>

namespace {

FileDialogHandler& Handler()
{
    static FileDialogHandler handler;
    return handler;
}

// Qt's file dialog keeps its history, last folder and view in a settings file
// of its own, QtProject.conf beside the program's, through
// QSettings(UserScope, "QtProject") in the native format: read as a dialog
// starts, written as it goes. The program writes only its own settings (its
// store names its file itself), so the native format's user folder is one
// that can never exist.
void KeepToolkitSettingsOut()
{
    [[maybe_unused]] static const bool done = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
}

// 0 when the folder a Save As name goes into exists; else the errno that says
// why it cannot take the file (ENOTDIR: it is no folder).
int FolderProblem(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// Qt's own widgets on every desktop, so that Save As refuses a folder that
// does not exist while the dialog is still open.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* owner, const QString& title) : QFileDialog(owner, title)
    {
        setOption(QFileDialog::DontUseNativeDialog);
    }

protected:
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == QFileDialog::AcceptSave && !files.isEmpty()) {
            if (const int problem = FolderProblem(files.constFirst())) {
                const QString folder = QFileInfo(files.constFirst()).absolutePath();
                AfxMessageBox(
                    AfxFileErrorText(problem, QFile::encodeName(folder).toStdString(), AFX_IDP_FAILED_TO_SAVE_DOC),
                    MB_ICONEXCLAMATION);
                return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

void AfxSetFileDialogHandler(FileDialogHandler handler)
{
    Handler() = std::move(handler);
}

std::optional<std::string> AfxPromptFileName(FileDialogKind kind, const std::string& proposed)
{
    const bool open = kind == FileDialogKind::Open;
    const std::string title = AfxLoadString(open ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE).value_or(std::string());
    if (Handler())
        return Handler()(kind, title, proposed);

    KeepToolkitSettingsOut();
    QWidget* owner = AfxActiveBoxOwner();
    if (!owner && AfxGetMainWnd())
        owner = AfxGetMainWnd()->GetWidget();
    FileDialog dialog(owner, QString::fromStdString(title));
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
        const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(proposed)));
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        if (!info.fileName().isEmpty())
            dialog.selectFile(info.fileName());
    }
    if (AfxRunModalLoop(dialog, QDialog::Rejected) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}
