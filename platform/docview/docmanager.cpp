/*
 * Owns the registered templates and routes File New, File Open and opening by path to them.
 * Opening by path first asks each template whether the file is already open; if so, the second
 * open only brings that window forward. Otherwise the first template willing to try creates the
 * document. The path of the last document opened or saved sets the folder the Open dialog starts
 * in.
 */
#include "platform/docview/docmanager.h"

#include "platform/application/winapp.h"
#include "platform/dialogs/filedialog.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/document.h"
#include "platform/docview/view.h"
#include "platform/storage/pathname.h"
#include "platform/windows/framewnd.h"

#include <QWidget>

#include <filesystem>
#include <optional>

CDocManager::CDocManager() = default;

CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* tmpl)
{
    tmpl->LoadTemplate();
    // The vector takes ownership here, so the template is deleted with the manager.
    m_templates.emplace_back(tmpl);
}

void CDocManager::OnFileNew()
{
    // With one type there is nothing to choose.
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    // For example, a last path of /home/a/notes.txt gives the folder /home/a. An empty last path
    // gives an empty folder, which the next test replaces with the working directory.
    std::string folder = std::filesystem::path(m_lastDocumentPath).parent_path().string();
    std::error_code error;
    if (m_lastDocumentPath.empty() || !std::filesystem::is_directory(folder, error))
        folder = AfxGetCurrentDirectory();
    // A trailing '/' makes it a folder to start in, with no name offered.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    if (std::optional<std::string> path = AfxPromptFileName(AfxGetMainWnd(), FileDialogKind::Open, folder))
        AfxGetApp()->OpenDocumentFile(path->c_str());
}

CDocument* CDocManager::OpenDocumentFile(const char* name)
{
    std::string_view text(name ? name : "");
    // Only a pair of quotes enclosing the whole name is stripped, so "a b" becomes a b, while a
    // single quote stays.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    const std::optional<std::string> full = AfxResolvePath(text, AfxGetCurrentDirectory());
    if (!full || full->empty())
        return nullptr;

    CDocTemplate* best = nullptr;
    for (const auto& tmpl : m_templates) {
        CDocument* open = nullptr;
        const CDocTemplate::Confidence confidence = tmpl->MatchDocType(*full, open);
        if (confidence == CDocTemplate::yesAlreadyOpen) {
            // No file is read: the document's first window comes up instead.
            m_lastDocumentPath = *full;
            if (!open->GetViews().empty()) {
                if (CFrameWnd* frame = open->GetViews().front()->GetParentFrame())
                    frame->ActivateFrame();
            }
            if (CWnd* main = AfxGetMainWnd(); main && main->GetWidget())
                main->GetWidget()->activateWindow();
            return open;
        }
        // The first template willing to try at all wins, whatever its confidence. The loop still
        // goes on so that a later template can report the file as already open.
        if (!best && confidence != CDocTemplate::noAttempt)
            best = tmpl.get();
    }
    return best ? best->OpenDocumentFile(full->c_str()) : nullptr;
}

bool CDocManager::SaveAllModified()
{
    for (const auto& tmpl : m_templates) {
        if (!tmpl->SaveAllModified())
            return false;
    }
    return true;
}

void CDocManager::CloseAllDocuments(bool endSession)
{
    for (const auto& tmpl : m_templates)
        tmpl->CloseAllDocuments(endSession);
}
