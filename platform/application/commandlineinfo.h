// CCommandLineInfo: what the command line asks the application to do at start.
//
// CWinApp::ParseCommandLine hands each parameter after the program name, in
// order, to ParseParam through AfxParseCommandLine; CWinApp::ProcessShellCommand
// then carries out m_nShellCommand. Qt has already taken its own options
// (-platform, -display, ...) out of argv by then, so they never arrive here;
// Qt sees neither the program's switches nor anything after "--".
//
// Rules of the walk (AfxParseCommandLine):
//   - a parameter starting with "-" is a switch, named by what follows that one
//     "-" ("--p" is the switch "-p", which nobody knows); every other parameter
//     is a name. A leading "/" starts an absolute path, never a switch;
//   - the first "--" ends the switches: everything after it is a name;
//   - empty parameters are skipped.
//
// Rules of the record (ParseParam), switch names compared ignoring ASCII case:
//   - the first name is the file name: File Open, or the file to print after
//     "p"/"pt"; with "pt" the next names are printer, driver and port; any other
//     name is ignored;
//   - "p", "pt", "dde", "ddenoshow": the last of these sets the command;
//   - "Register"/"Regserver" and "Unregister"/"Unregserver" (also with the
//     suffix "PerUser") win as the command over every other parameter, in any
//     order; between the two, the last one given counts;
//   - "Embedding", "Automation" only set their flags;
//   - unknown switches, a lone "-" among them, are ignored;
//   - "p" or "pt" with no file name prints nothing and is dropped: the program
//     starts as without it (File New, window shown).
// Bytes pass through unchanged: names need not be UTF-8 nor shorter than
// PATH_MAX; whoever opens the file reports what fails.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CCommandLineInfo {
public:
    enum ShellCommand {
        FileNew,        // File New: a new untitled document
        FileOpen,       // open m_strFileName
        FilePrint,      // open m_strFileName hidden for printing, then end
        FilePrintTo,    // the same, for m_strPrinterName, m_strDriverName, m_strPortName
        FileDDE,        // wait for a DDE request: neither File New nor an open
        AppRegister,    // register (nothing to register), then end
        AppUnregister,  // remove the settings, then end
        FileNothing,    // do nothing; never set by parsing, left for programs that override it
    };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // Functions you may override.

    // Called once per parameter, in order. `param` comes without the leading
    // "-" when `isSwitch`; `isLast` is true for the last parameter, where the
    // record settles (a print switch without a file name is dropped there).
    virtual void ParseParam(const char* param, bool isSwitch, bool isLast);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;

    // No splash is shown for a start that is not interactive: embedded,
    // automated, hidden, or register/unregister.
    bool m_bShowSplash = true;
    // "Embedding": started by another program. Unregister then shows no message.
    bool m_bRunEmbedded = false;
    // "Automation": started for automation. No effect in this program.
    bool m_bRunAutomated = false;
    // "ddenoshow", "p", "pt": the application must not show the main frame
    // after carrying out the command (it stays hidden, as created).
    bool m_bHideMainWindow = false;
    // A "PerUser" form of Register/Unregister was given.
    bool m_bRegisterPerUser = false;

    bool IsRegistration() const { return m_nShellCommand == AppRegister || m_nShellCommand == AppUnregister; }

protected:
    // The steps of ParseParam, for an override that handles a few parameters
    // itself and leaves the rest to these.
    void ParseParamSwitch(std::string_view name);
    void ParseParamName(const char* name);
    void ParseLast();

private:
    // Set only by "p", "pt", "dde", "ddenoshow"; registration keeps the command.
    void SetShowCommand(ShellCommand command, bool hideMainWindow);
};

// Walks argv (argv[0], the program name, is skipped) and feeds each parameter
// to info.ParseParam by the rules above. What CWinApp::ParseCommandLine calls.
void AfxParseCommandLine(CCommandLineInfo& info, std::span<const char* const> argv);

// The parameters Qt may take its own options from (-platform, -reverse, ...):
// argv[0] and every parameter before the first "--" that is not one of
// the program's switches, in order. After "--" every parameter is a file name,
// "-reverse" included.
std::vector<char*> AfxToolkitArguments(std::span<char* const> argv);

// argv without the parameters Qt took: `offered` is what AfxToolkitArguments
// gave Qt, `kept` what Qt left of it (Qt drops its options, and their values,
// from its argv in place). The result is what the program's own parser reads.
std::vector<std::string> AfxArgumentsLeftByToolkit(std::span<char* const> argv, std::span<char* const> offered,
                                                   std::span<char* const> kept);

// The "--help" and "--version" options, looked for in argv (argv[0] skipped)
// before the first "--", exactly and with case, as GNU programs do; the first
// one found counts. Returns the text to print on standard output before
// exiting with status 0, or nullopt to start normally. Runs before any Qt
// object exists, so it needs no display. `versionLine` is the line --version
// prints (the product's name and version, from the version block), `helpText` what --help
// prints (the program's shell resource).
std::optional<std::string> AfxEarlyCommandLineOutput(std::span<const char* const> argv, std::string_view versionLine,
                                                     std::string_view helpText);
