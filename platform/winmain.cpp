// The entry point's work: from the process's arguments to the exit status.
#include "platform/commandlineinfo.h"
#include "platform/display.h"
#include "platform/endsession.h"
#include "platform/idlehook.h"
#include "platform/keyfilter.h"
#include "platform/resourceset.h"
#include "platform/shellrecent.h"
#include "platform/stdids.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>

namespace {

std::string ApplicationName(const char* argv0)
{
    if (std::optional<std::string> title = AfxLoadString(AFX_IDS_APP_TITLE); title && !title->empty())
        return *title;
    return std::filesystem::path(argv0 ? argv0 : "").stem().string();
}

}  // namespace

int AfxWinMain(int argc, char** argv, bool endAtFirstIdleAfterPaint)
{
    // 1. --help and --version need no display.
    if (std::optional<std::string> text = AfxEarlyCommandLineOutput({argv, std::size_t(argc)}, AfxVersionLine())) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    // 2. Without a display, say so in one line.
    if (std::optional<std::string> problem = AfxDisplayProblem(argc, argv)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }

    // 3. The desktop's recent-documents switch is read alongside the toolkit's
    //    start; the toolkit takes its own switches out of argv.
    AfxPrefetchRecentDocumentsAllowed();
    QApplication qtApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fputs("vantor: no application object\n", stderr);
        return 1;
    }
    if (app->m_pszAppName.empty())
        app->m_pszAppName = ApplicationName(argc > 0 ? argv[0] : nullptr);
    QApplication::setApplicationName(QString::fromStdString(app->m_pszAppName));
    app->SetArguments({argv, argv + argc});

    AfxInstallKeyFilter();
    AfxInstallIdleHook([] { AfxGetApp()->OnIdle(); });
    AfxInstallEndSessionHandlers([] { AfxGetApp()->OnEndSession(); });
    if (endAtFirstIdleAfterPaint)
        AfxEndAtFirstIdleAfterPaint([] { AfxGetApp()->OnAppExit(); });

    // 4. The application's own start-up; on failure the main window goes and
    //    the exit step still runs.
    if (!app->InitInstance()) {
        if (CWnd* main = AfxGetMainWnd())
            main->DestroyWindow();
        app->ExitInstance();
        return app->StartupExitStatus();
    }

    // 5. The event loop, until the main window is gone; then the exit step.
    return app->Run();
}
