#include "platform/application/winapp.h"

#include "platform/application/commandlineinfo.h"
#include "platform/core/platformstrings.h"
#include "platform/core/resourceset.h"
#include "platform/core/stdids.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/doctemplate.h"
#include "platform/menus/menu.h"
#include "platform/storage/pathname.h"
#include "platform/storage/recentfilelist.h"
#include "platform/storage/settingsstore.h"
#include "platform/storage/shellrecent.h"
#include "platform/windows/framewnd.h"

#include <QCoreApplication>

#include <cassert>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>

namespace {

CWinApp* g_app = nullptr;

constexpr const char* kRecentFileSection = "Recent File List";
constexpr const char* kRecentFileEntry = "File%d";
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kPreviewPagesEntry = "PreviewPages";
constexpr int kRecentFileDisplayLength = 30;
constexpr std::chrono::seconds kShellRecentExitWait{3};

// Opens the file named on the command line. A name that cannot even be made a
// full path opens nothing, and the document layer says nothing; start-up then
// ends with status 1, so whoever started the program is told why.
CDocument* OpenCommandLineFile(CWinApp& app, const std::string& name)
{
    CDocument* document = app.OpenDocumentFile(name.c_str());
    if (document)
        return document;
    const std::string here = AfxGetCurrentDirectory();
    if (AfxResolvePath(name, here))
        return nullptr;
    if (!name.empty() && name.front() != '/' && here.empty())
        AfxPrintDiagnostic("cannot open the file named on the command line: the current folder cannot be found");
    else
        AfxPrintDiagnostic("cannot open the file named on the command line: its path is too long (the limits are " +
                           std::to_string(PATH_MAX - 1) + " bytes, and " + std::to_string(NAME_MAX) + " for one name)");
    return nullptr;
}

}  // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

void AfxPrintDiagnostic(std::string_view line)
{
    const std::string name = g_app ? g_app->m_pszExeName : std::string();
    std::fprintf(stderr, "%s: %.*s\n", name.c_str(), int(line.size()), line.data());
}

CWinApp::CWinApp(const char* appName)
{
    assert(!g_app && "one application object only");
    g_app = this;
    if (appName)
        m_pszAppName = appName;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

const CRuntimeClass CWinApp::runtimeClass = CRuntimeClass::Typed<CWinApp, CCmdTarget>("CWinApp");

// clang-format off
const CMessageMap CWinApp::messageMap{&CCmdTarget::messageMap, {
    Command<&CWinApp::OnAppExit>(ID_APP_EXIT),
    UpdateCommand<&CWinApp::OnUpdateRecentFileMenu>(ID_FILE_MRU_FILE1),
    CommandRange<&CWinApp::OnOpenRecentFile>(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16),
}};
// clang-format on

bool CWinApp::InitInstance()
{
    return true;
}

int CWinApp::ExitInstance()
{
    SaveExitSettings();
    // The templates' menus are Qt objects: they go while Qt still runs.
    m_pDocManager.reset();
    return m_exitStatus;
}

void CWinApp::SaveExitSettings()
{
    if (!m_skipSettingsAtExit && m_settings) {
        SaveStdProfileSettings();
        m_settings->Save();
    }
    // Paths still queued for the desktop's recent list are written too, for
    // a few seconds at most.
    AfxFlushRecentDocuments(kShellRecentExitWait);
}

void CWinApp::OnIdle()
{
    auto* frame = AfxDynamicDowncast<CFrameWnd>(m_pMainWnd);
    if (!frame)
        return;
    frame->OnIdleUpdateCmdUI();
}

void CWinApp::UpdateForAssistiveTools()
{
    // The bar's menu as the last pass left it.
    auto* frame = AfxDynamicDowncast<CFrameWnd>(m_pMainWnd);
    if (CMenu* menu = frame ? frame->GetMenuBar() : nullptr)
        menu->UpdateForAssistiveTools();
}

void CWinApp::SetRegistryKey(const char* company)
{
    m_pszRegistryKey = company;
    m_settings = std::make_unique<CSettingsStore>(m_pszRegistryKey, m_pszAppName);
}

void CWinApp::LoadStdProfileSettings(UINT maxMRU)
{
    if (maxMRU > 0 && AfxRecentDocumentsAllowed()) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(0, kRecentFileSection, kRecentFileEntry, int(maxMRU),
                                                              kRecentFileDisplayLength);
        // The desktop's list names this program and the command that opens a
        // file with it: the installed program, whatever name started this one.
        m_pRecentFileList->SetShellNotifier(
            [name = m_pszAppName, exec = AfxRecentDocumentsCommand(AfxInstalledCommand())](const std::string& path) {
                AfxAddToRecentDocuments(path, name, exec);
            });
        if (m_settings)
            m_pRecentFileList->ReadList(*m_settings);
    }
    if (m_settings)
        m_nNumPreviewPages = m_settings->GetDword(kSettingsSection, kPreviewPagesEntry).value_or(0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList(*m_settings);
    if (m_nNumPreviewPages != 0)
        m_settings->WriteDword(kSettingsSection, kPreviewPagesEntry, m_nNumPreviewPages);
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path, AfxGetCurrentDirectory());
}

void CWinApp::SetArguments(std::vector<std::string> args)
{
    m_args = std::move(args);
    if (!m_args.empty())
        m_pszExeName = std::filesystem::path(m_args.front()).filename().string();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    std::vector<const char*> argv;
    argv.reserve(m_args.size());
    for (const std::string& arg : m_args)
        argv.push_back(arg.c_str());
    AfxParseCommandLine(info, argv);
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    if (info.m_bHideMainWindow)
        m_nCmdShow = SW_HIDE;
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Asked of the application's own map: File New may find no template,
        // and start-up goes on all the same.
        OnCmdMsg(ID_FILE_NEW, CmdRequest::Execute, nullptr);
        return true;
    case CCommandLineInfo::FileOpen:
        return OpenCommandLineFile(*this, info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Nothing answers the print command: once the document has opened the
        // program ends, as a finished print job would.
        if (!OpenCommandLineFile(*this, info.m_strFileName))
            return false;
        m_startupExitStatus = 0;
        return false;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
        return true;
    case CCommandLineInfo::AppRegister:
        m_skipSettingsAtExit = true;
        m_startupExitStatus = 0;
        return false;
    case CCommandLineInfo::AppUnregister:
        m_skipSettingsAtExit = true;
        // A removal that failed has said why on standard error; the message
        // would claim the opposite, so none shows and the status tells.
        if (m_settings && !m_settings->Remove())
            return false;
        m_startupExitStatus = 0;
        if (!info.m_bRunEmbedded)
            m_startupMessage = AFX_IDP_UNREG_DONE;
        return false;
    }
    return false;
}

void CWinApp::AddDocTemplate(CDocTemplate* tmpl)
{
    if (!m_pDocManager)
        m_pDocManager = std::make_unique<CDocManager>();
    m_pDocManager->AddDocTemplate(tmpl);
}

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(path) : nullptr;
}

bool CWinApp::SaveAllModified()
{
    return !m_pDocManager || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(bool endSession)
{
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(endSession);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnAppExit()
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->OnClose();
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(false);
}

bool CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList)
        return false;
    const int index = int(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].empty())
        return false;
    const std::string path = (*m_pRecentFileList)[index];
    if (!OpenDocumentFile(path.c_str()))
        m_pRecentFileList->Remove(index);
    return true;
}

int CWinApp::Run()
{
    m_running = true;
    QCoreApplication::exec();
    m_running = false;
    return ExitInstance();
}

void CWinApp::OnMainWindowDestroyed()
{
    // Only a running loop is ended: Qt would refuse every later loop, the
    // modal ones included, had it been told to quit before.
    if (m_running)
        QCoreApplication::exit(m_exitStatus);
}

void CWinApp::OnDisplayLost()
{
    SaveExitSettings();
}

void CWinApp::OnEndSession()
{
    if (m_pMainWnd)
        OnAppExit();
    else if (m_running)
        QCoreApplication::exit(m_exitStatus);
}
