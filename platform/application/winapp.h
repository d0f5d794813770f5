// CWinApp: the application object. Exactly one exists, constructed before the
// entry point runs (AfxWinMain, winmain.h), which initialises the platform, calls
// InitInstance, runs the event loop until the main window is gone and then
// the exit step, ExitInstance.
//
// Functions you may override: InitInstance, ExitInstance.
#pragma once

#include "platform/core/cmdtarget.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCmdUI;
class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CSettingsStore;
class CWnd;

class CWinApp : public CCmdTarget {
public:
    // Without a name the application takes string 57344, else the executable's name.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    // --- Functions you may override ---------------------------------------
    virtual bool InitInstance();
    // Writes the settings (unless the command line registered or unregistered)
    // and returns the process's exit status.
    virtual int ExitInstance();

    // --- Settings and the recent-file list --------------------------------
    // Settings go under `company`, in a store named after the application.
    void SetRegistryKey(const char* company);
    // Creates and reads the recent-file list (unless the desktop forbids recent
    // documents), then reads "PreviewPages".
    void LoadStdProfileSettings(UINT maxMRU = 4);
    void SaveStdProfileSettings();

    // --- Command line -------------------------------------------------------
    void ParseCommandLine(CCommandLineInfo& info);
    // Carries the command line out; false ends the start-up.
    bool ProcessShellCommand(CCommandLineInfo& info);

    // --- Documents ------------------------------------------------------------
    // Registers a document type; the first one creates the document manager,
    // which owns the templates from then on.
    void AddDocTemplate(CDocTemplate* tmpl);
    CDocManager* GetDocManager() const { return m_pDocManager.get(); }
    bool SaveAllModified();
    void CloseAllDocuments(bool endSession);

    // --- Command handlers -----------------------------------------------------
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    bool OnOpenRecentFile(UINT id);

    // --- The layer's own: to call, not to override -----------------------------
    // Called each time the event queue runs empty.
    virtual void OnIdle();
    // The message loop, until the main window is gone; then the exit step.
    virtual int Run();
    virtual void AddToRecentFileList(const std::string& path);
    // Opens a document by path; null when none results.
    virtual CDocument* OpenDocumentFile(const char* path);

    // --- Platform ---------------------------------------------------------------
    // The main window is gone: the event loop ends.
    void OnMainWindowDestroyed();
    // Log-off, shutdown or a termination signal, run once every modal loop
    // has returned: ends as File > Exit does.
    void OnEndSession();
    // The display has gone, and the process ends with it (displaywatch.h):
    // the settings are written as the exit step writes them. No window can be
    // touched any more.
    void OnDisplayLost();
    // An assistive tool's request follows news (idlehook.h): the menu bar's
    // closed menus are brought up to date for it to read.
    void UpdateForAssistiveTools();
    // The arguments after the toolkit has taken its own; the first, the
    // program's path, names the executable (m_pszExeName).
    void SetArguments(std::vector<std::string> args);
    // The exit status when InitInstance ends the start-up (1 unless the
    // command line asked for that end).
    int StartupExitStatus() const { return m_startupExitStatus; }
    // The message (a string's number) the entry point shows when InitInstance
    // has ended the start-up, as it ends; 0 for none. /Unregister says it is
    // done this way.
    UINT StartupMessage() const { return m_startupMessage; }

    std::string m_pszAppName;
    // The executable's file name: what the desktop's recent list runs, and
    // what the lines the program writes to standard error start with.
    std::string m_pszExeName;
    std::string m_pszRegistryKey;
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = 1;  // SW_SHOWNORMAL: Linux starts no program minimised or hidden
    UINT m_nNumPreviewPages = 0;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;

private:
    // The exit step's writing: the settings (unless the command line
    // registered or unregistered) and the desktop's recent list.
    void SaveExitSettings();

    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CSettingsStore> m_settings;
    std::vector<std::string> m_args;
    bool m_skipSettingsAtExit = false;
    bool m_running = false;
    int m_startupExitStatus = 1;
    UINT m_startupMessage = 0;
    int m_exitStatus = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Writes `line` to standard error after the executable's name, as
// command-line programs do: "<name>: <line>".
void AfxPrintDiagnostic(std::string_view line);
