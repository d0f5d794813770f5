#include "platform/dialogs/filedialog.h"

#include "platform/core/platformstrings.h"
#include "platform/dialogs/messagebox.h"
#include "platform/dialogs/modalloop.h"
#include "platform/storage/fileerror.h"
#include "platform/windows/wnd.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTreeView>

#include <sys/stat.h>

#include <algorithm>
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
        // Qt's first column widths cut names, types and dates short
        // ("pla…ent", "17 Dec…:13:31"); they are fitted to the folder shown
        // first, once it has been read.
        if (auto* model = findChild<QFileSystemModel*>()) {
            m_firstRead = connect(model, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
                if (QDir(path) != directory())
                    return;
                disconnect(m_firstRead);
                FitColumns();
            });
        }
    }

protected:
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == QFileDialog::AcceptSave && !files.isEmpty()) {
            if (const int problem = FolderProblem(files.constFirst())) {
                const QString folder = QFileInfo(files.constFirst()).absolutePath();
                // Its owner is this dialog, the window active now.
                AfxMessageBox(
                    nullptr,
                    AfxFileErrorText(problem, QFile::encodeName(folder).toStdString(), AFX_IDP_FAILED_TO_SAVE_DOC),
                    MB_ICONEXCLAMATION);
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    // Each column as wide as what it shows, the name taking any width the
    // list has left; the dialog grows by what the columns need beyond the
    // list, as far as its screen has room, and stays centred where it was.
    void FitColumns()
    {
        auto* list = findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list)
            return;
        QHeaderView* header = list->header();
        int others = 0;
        for (int column = 0; column < header->count(); ++column) {
            list->resizeColumnToContents(column);
            if (column > 0 && !header->isSectionHidden(column))
                others += header->sectionSize(column);
        }
        // Laid out now, so that the list's width leaves out the scroll bar its rows will need.
        list->doItemsLayout();
        const int shown = list->viewport()->width();
        if (header->sectionSize(0) < shown - others)
            header->resizeSection(0, shown - others);
        const QRect room = screen()->availableGeometry();
        const int grow = std::min(header->length() - shown, room.width() - frameGeometry().width());
        if (grow <= 0)
            return;
        const int width = frameGeometry().width() + grow;
        resize(this->width() + grow, height());
        move(std::clamp(x() - grow / 2, room.left(), room.right() + 1 - width), y());
    }

    QMetaObject::Connection m_firstRead;
};

}  // namespace

void AfxSetFileDialogHandler(FileDialogHandler handler)
{
    Handler() = std::move(handler);
}

std::optional<std::string> AfxPromptFileName(CWnd* owner, FileDialogKind kind, const std::string& proposed)
{
    const bool open = kind == FileDialogKind::Open;
    const std::string title = AfxLoadString(open ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE).value_or(std::string());
    if (Handler())
        return Handler()(kind, title, proposed);

    KeepToolkitSettingsOut();
    QWidget* ownerWidget = AfxActiveBoxOwner();
    if (!ownerWidget && owner)
        ownerWidget = owner->GetWidget();
    FileDialog dialog(ownerWidget, QString::fromStdString(title));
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
