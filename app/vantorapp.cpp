#include "app/vantorapp.h"

#include "app/aboutdlg.h"
#include "document/vantordoc.h"
#include "frames/childframe.h"
#include "frames/mainframe.h"
#include "platform/application/commandlineinfo.h"
#include "platform/docview/multidoctemplate.h"
#include "resources/resource.h"
#include "views/helloview.h"

CVantorApp theApplication;

CVantorApp::CVantorApp() = default;

// clang-format off
const CMessageMap CVantorApp::messageMap{&CWinApp::messageMap, {
    Command<&CVantorApp::ShowAboutBox>(ID_APP_ABOUT),
    Command<&CWinApp::OnFileNew>(ID_FILE_NEW),
    Command<&CWinApp::OnFileOpen>(ID_FILE_OPEN),
}};
// clang-format on

bool CVantorApp::InitInstance()
{
    // 1. Settings live under the company key, in a store named after the application.
    SetRegistryKey("Local AppWizard-Generated Applications");

    // 2. The recent-file list (four entries) and the print-preview page count.
    LoadStdProfileSettings(4);

    // 3. The one document type: a Vantor document, its window and its view.
    AddDocTemplate(new CMultiDocTemplate(IDR_VANTOR_DOCTYPE, RuntimeClassOf<CVantorDoc>(),
                                         RuntimeClassOf<CChildFrame>(), RuntimeClassOf<CHelloView>()));

    // 4. The main frame, created hidden.
    auto* mainFrame = new CMainFrame;
    if (!mainFrame->LoadFrame(IDR_MAINWND, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete mainFrame;
        return false;
    }

    // 5. It is the application's main window.
    m_pMainWnd = mainFrame;

    // 6. The command line: File New, or the file it names.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return false;

    // 7. Shown as the process was started, and painted at once.
    mainFrame->ShowWindow(m_nCmdShow);
    mainFrame->UpdateWindow();
    return true;
}

void CVantorApp::ShowAboutBox()
{
    CAboutDlg aboutDlg(m_pMainWnd);
    aboutDlg.DoModal();
}
