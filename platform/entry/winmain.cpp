#include "platform/entry/winmain.h"

#include "platform/access/accessfactory.h"
#include "platform/application/commandlineinfo.h"
#include "platform/application/winapp.h"
#include "platform/core/resourceset.h"
#include "platform/core/stdids.h"
#include "platform/dialogs/messagebox.h"
#include "platform/entry/display.h"
#include "platform/entry/displaywatch.h"
#include "platform/entry/endsession.h"
#include "platform/entry/heldmessages.h"
#include "platform/entry/idlehook.h"
#include "platform/entry/qtapplication.h"
#include "platform/keys/keyfilter.h"
#include "platform/keys/keystate.h"
#include "platform/storage/shellrecent.h"
#include "platform/windows/framewnd.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

std::string ApplicationName(const char* argv0)
{
    if (std::optional<std::string> title = AfxLoadString(AFX_IDS_APP_TITLE); title && !title->empty())
        return *title;
    return std::filesystem::path(argv0 ? argv0 : "").stem().string();
}

// --help and --version: output that cannot be written (a full disk, a closed
// descriptor) is an error, as for any command-line tool. It shows only when
// the buffer goes out, so standard output is closed here and checked.
int PrintAndEnd(const std::string& text)
{
    errno = 0;
    bool written = std::fputs(text.c_str(), stdout) >= 0;
    int error = errno;
    if (std::fclose(stdout) != 0) {
        written = false;
        error = errno;
    }
    if (written)
        return 0;
    AfxPrintDiagnostic(std::string("cannot write to standard output: ") + std::strerror(error));
    return 1;
}

}  // namespace

int AfxWinMain(int argc, char** argv)
{
    // 0. The application object, which names the program in what it prints.
    CWinApp* app = AfxGetApp();
    if (!app) {
        const std::string name = std::filesystem::path(argc > 0 ? argv[0] : "").filename().string();
        std::fprintf(stderr, "%s: no application object\n", name.c_str());
        return 1;
    }
    app->SetArguments({argv, argv + argc});

    // 1. --help and --version need no display.
    if (std::optional<std::string> text =
            AfxEarlyCommandLineOutput({argv, std::size_t(argc)}, AfxVersionLine(), AfxCommandLineHelp()))
        return PrintAndEnd(*text);
    // 2. The display: without one, say so in one line.
    const DisplayChoice display = AfxChooseDisplay(argc, argv);
    if (display.problem) {
        AfxPrintDiagnostic(*display.problem);
        return 1;
    }

    // 3. The desktop's recent-documents switch is read alongside the toolkit's
    //    start. The toolkit takes its own switches out of the arguments it is
    //    shown, which are neither the program's switches nor anything after "--";
    //    it keeps them (and `toolkitArgc`) for as long as it runs.
    AfxPrefetchRecentDocumentsAllowed();
    const std::vector<char*> offered = AfxToolkitArguments({argv, std::size_t(argc)});
    // The platforms go to Qt as its own switch, not in QT_QPA_PLATFORM, which
    // programs started from here would inherit.
    std::string platformSwitch = "-platform";
    std::string platforms = AfxPlatformSwitch(display);
    std::vector<char*> toolkitArgv = AfxWithPlatformSwitch(offered, platformSwitch.data(), platforms.data());
    int toolkitArgc = int(toolkitArgv.size());
    toolkitArgv.push_back(nullptr);
    CHeldQtMessages startMessages;
    CQtApplication qtApp(toolkitArgc, toolkitArgv.data());
    // The display answered the check but not Qt: said in the check's own
    // line when it fails now; when it answers again, the fault was Qt's and
    // Qt's messages tell it.
    if (AfxStartedWithoutDisplay(display, QGuiApplication::platformName().toStdString())) {
        const DisplayChoice now = AfxChooseDisplay(argc, argv);
        if (now.problem)
            startMessages.Discard();
        else
            startMessages.Release();
        AfxPrintDiagnostic(now.problem.value_or("no display: Qt could not start on \"" + display.platform + '"'));
        return 1;
    }
    startMessages.Release();
    CDisplayWatch displayWatch([] { AfxGetApp()->OnDisplayLost(); });
    QApplication::setQuitOnLastWindowClosed(false);
    if (app->m_pszAppName.empty())
        app->m_pszAppName = ApplicationName(argc > 0 ? argv[0] : nullptr);
    QApplication::setApplicationName(QString::fromStdString(app->m_pszAppName));
    // Docks and Wayland compositors match windows to the desktop entry by this
    // name; X11's WM_CLASS is (argv[0]'s file name, the application name).
    QApplication::setDesktopFileName(QString::fromStdString(AfxDesktopId()));
    app->SetArguments(
        AfxArgumentsLeftByToolkit({argv, std::size_t(argc)}, offered, {toolkitArgv.data(), std::size_t(toolkitArgc)}));

    AfxInstallKeyFilter(&CFrameWnd::TakeKeyForMainFrame);
    AfxInstallAccessibility(AfxRequestIdle);
    AfxSetLockKeyWatcher(AfxRequestIdle);
    AfxInstallIdleHook([] { AfxGetApp()->OnIdle(); }, [] { AfxGetApp()->UpdateForAssistiveTools(); });
    AfxInstallEndSessionHandlers([] { AfxGetApp()->OnEndSession(); });

    // 4. The application's own start-up; when it ends there, its message
    //    shows, the main window goes and the exit step still runs.
    if (!app->InitInstance()) {
        if (const UINT message = app->StartupMessage())
            AfxMessageBox(AfxGetMainWnd(), message);
        if (CWnd* main = AfxGetMainWnd())
            main->DestroyWindow();
        app->ExitInstance();
        return app->StartupExitStatus();
    }

    // 5. The event loop, until the main window is gone; then the exit step.
    return app->Run();
}
