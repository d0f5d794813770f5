/*
 * Implements a document's life: starting empty, loading from a file through CArchive and
 * Serialize, saving the same way, and closing by destroying every window that shows it. Views
 * register with AddView and leave with RemoveView. Detaching the last view closes the document,
 * which deletes itself while m_bAutoDelete is set. A change of path or title renumbers the
 * document's windows and refreshes their captions. A new path is also recorded with the document
 * manager and the recent-file list.
 */
#include "platform/docview/document.h"

#include "platform/application/winapp.h"
#include "platform/core/platformstrings.h"
#include "platform/core/stdids.h"
#include "platform/dialogs/filedialog.h"
#include "platform/dialogs/messagebox.h"
#include "platform/docview/archive.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/view.h"
#include "platform/storage/file.h"
#include "platform/storage/fileerror.h"
#include "platform/storage/pathname.h"
#include "platform/windows/framewnd.h"
#include "platform/windows/windownumbers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

void ReportFileError(int err, const std::string& path, UINT fallbackId)
{
    AfxMessageBox(AfxGetMainWnd(), AfxFileErrorText(err, path, fallbackId), MB_ICONEXCLAMATION);
}

// The document's file still exists and may be written.
bool IsWritableFile(const std::string& path)
{
    struct stat info {};
    // Only an existing regular file counts. An empty path or a deleted file sends Save on to Save
    // As.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Permission bits too: they say "read-only" even to a user who may write anyway.
    return (info.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

const CRuntimeClass CDocument::runtimeClass = CRuntimeClass::Typed<CDocument, CCmdTarget>("CDocument");

// clang-format off
const CMessageMap CDocument::messageMap{&CCmdTarget::messageMap, {
    Command<&CDocument::OnFileClose>(ID_FILE_CLOSE),
    Command<&CDocument::OnFileSave>(ID_FILE_SAVE),
    Command<&CDocument::OnFileSaveAs>(ID_FILE_SAVE_AS),
}};
// clang-format on

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const char* path)
{
    CFile file;
    if (!file.OpenForReading(path)) {
        ReportFileError(file.Error(), path, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    DeleteContents();
    // The document counts as modified while Serialize reads. The flag is cleared only once the
    // file has been closed.
    SetModifiedFlag(true);
    // An empty file is not even handed to Serialize.
    if (file.GetLength() > 0) {
        CArchive archive(&file, CArchive::load);
        Serialize(archive);
    }
    file.Close();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const char* path)
{
    CFile file;
    if (!file.OpenForWriting(path)) {
        // The fallback message depends on whether the failed open set an error code: invalid file
        // name when it did, failed to save when it did not.
        ReportFileError(file.Error(), path, file.Error() ? AFX_IDP_INVALID_FILENAME : AFX_IDP_FAILED_TO_SAVE_DOC);
        return false;
    }
    CArchive archive(&file, CArchive::store);
    Serialize(archive);
    // A failed Close counts as a failed save, and the modified flag then stays set.
    if (!file.Close()) {
        ReportFileError(file.Error(), path, AFX_IDP_FAILED_TO_SAVE_DOC);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    // The document must outlive the windows it is closing.
    const bool autoDelete = m_bAutoDelete;
    // Clearing the flag keeps RemoveView from calling OnCloseDocument again, and from deleting the
    // document, each time a destroyed window detaches its last view.
    m_bAutoDelete = false;
    // Each pass destroys the first view's frame, or the view alone. If that did not detach the
    // view, the check below does, so every pass removes at least the first view.
    while (!m_viewList.empty()) {
        CView* view = m_viewList.front();
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->DestroyWindow();
        else
            view->DestroyWindow();
        // A view whose window was already gone detaches here.
        if (!m_viewList.empty() && m_viewList.front() == view)
            RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // After this delete, the caller must not touch the document again.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::Serialize(CArchive&) {}

void CDocument::DeleteContents() {}

bool CDocument::SaveModified()
{
    // Nothing in this program leaves a document modified outside a load.
    return !IsModified() || DoFileSave();
}

bool CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // A view in any other frame keeps the document open, so only closing its last frame asks to
    // save.
    for (CView* view : m_viewList) {
        if (view->GetParentFrame() != frame)
            return true;
    }
    return SaveModified();
}

void CDocument::AddView(CView* view)
{
    m_viewList.push_back(view);
    view->m_pDocument = this;
    UpdateFrameCounts();
}

void CDocument::RemoveView(CView* view)
{
    std::erase(m_viewList, view);
    view->m_pDocument = nullptr;
    // Detaching the last view of an auto-deleting document closes and deletes it, so the caller
    // must not use the document afterwards.
    if (m_viewList.empty() && m_bAutoDelete)
        OnCloseDocument();
    else
        UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    // Collects the frame of each view that is actually shown. A frame holding several panes
    // appears once per pane. AfxNumberWindows then pairs each frame with the number set below.
    std::vector<const void*> frameOfView;
    for (CView* view : m_viewList) {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && view->IsShownInFrame())
            frameOfView.push_back(frame);
    }
    for (const WindowNumber& window : AfxNumberWindows(frameOfView)) {
        auto* frame = const_cast<CFrameWnd*>(static_cast<const CFrameWnd*>(window.frame));
        frame->m_nWindow = window.number;
        frame->OnUpdateFrameTitle(true);
    }
}

void CDocument::SetTitle(std::string_view title)
{
    m_strTitle = std::string(title);
    UpdateFrameCounts();
}

void CDocument::SetPathName(const char* path, bool addToMRU)
{
    // A path that cannot be resolved is kept exactly as given.
    const std::string full = AfxResolvePath(path, AfxGetCurrentDirectory()).value_or(std::string(path));
    m_strPathName = full;
    std::string title = AfxFileTitle(full);
    SetTitle(title.empty() ? full : title);
    if (CWinApp* app = AfxGetApp()) {
        // File Open starts in the folder of the document last opened or saved.
        if (CDocManager* manager = app->GetDocManager())
            manager->SetLastDocumentPath(full);
        if (addToMRU)
            app->AddToRecentFileList(full);
    }
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

bool CDocument::DoFileSave()
{
    // A read-only or vanished file turns Save into Save As rather than a failed write.
    if (!IsWritableFile(m_strPathName))
        return DoSave(nullptr);
    return DoSave(m_strPathName.c_str());
}

bool CDocument::DoSave(const char* path, bool replace)
{
    std::string name = path ? path : "";
    if (name.empty()) {
        // A new document proposes its title, with no extension added.
        const std::string proposed = m_strPathName.empty() ? m_strTitle : m_strPathName;
        std::optional<std::string> chosen = AfxPromptFileName(AfxGetMainWnd(), FileDialogKind::SaveAs, proposed);
        if (!chosen)
            return false;
        name = *chosen;
    }
    if (!OnSaveDocument(name.c_str()))
        return false;
    // Without `replace` the file is written, but the document keeps its path and title and the
    // recent-file list is left untouched.
    if (replace)
        SetPathName(name.c_str());
    return true;
}
