/*
 * Turns argv into a CCommandLineInfo record in two passes. AfxParseCommandLine first sorts the
 * parameters into switches and names, then ParseParam sends each one to ParseParamSwitch or
 * ParseParamName and settles the record with ParseLast on the last. One fixed table of switches
 * serves the parse and also AfxToolkitArguments, which holds those switches back from Qt.
 * AfxArgumentsLeftByToolkit then rebuilds what Qt did not consume.
 */
#include "platform/application/commandlineinfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// ASCII only: switch names are ASCII, and the user's locale must not change
// which bytes match (a Turkish "I" is not an "i" here).
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Unequal lengths return here, so the loop can index both views at i.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

enum class SwitchAction { Print, PrintTo, Dde, DdeNoShow, Embedding, Automation, Register, Unregister };

struct KnownSwitch {
    std::string_view name;
    SwitchAction action;
    bool perUser;
};

// Matching ignores ASCII case, so the spelling here is only for reading; several names share one
// action, and perUser marks the PerUser forms.
constexpr std::array kKnownSwitches{
    KnownSwitch{"p", SwitchAction::Print, false},
    KnownSwitch{"pt", SwitchAction::PrintTo, false},
    KnownSwitch{"dde", SwitchAction::Dde, false},
    KnownSwitch{"ddenoshow", SwitchAction::DdeNoShow, false},
    KnownSwitch{"Embedding", SwitchAction::Embedding, false},
    KnownSwitch{"Automation", SwitchAction::Automation, false},
    KnownSwitch{"Register", SwitchAction::Register, false},
    KnownSwitch{"Regserver", SwitchAction::Register, false},
    KnownSwitch{"RegisterPerUser", SwitchAction::Register, true},
    KnownSwitch{"RegserverPerUser", SwitchAction::Register, true},
    KnownSwitch{"Unregister", SwitchAction::Unregister, false},
    KnownSwitch{"Unregserver", SwitchAction::Unregister, false},
    KnownSwitch{"UnregisterPerUser", SwitchAction::Unregister, true},
    KnownSwitch{"UnregserverPerUser", SwitchAction::Unregister, true},
};

const KnownSwitch* FindSwitch(std::string_view name)
{
    // A linear search that returns a pointer into the static table, valid for the whole run.
    for (const KnownSwitch& known : kKnownSwitches) {
        if (EqualsIgnoringAsciiCase(known.name, name)) {
            return &known;
        }
    }
    return nullptr;
}

}  // namespace

void CCommandLineInfo::ParseParam(const char* param, bool isSwitch, bool isLast)
{
    if (isSwitch) {
        ParseParamSwitch(param);
    } else {
        ParseParamName(param);
    }
    if (isLast) {
        ParseLast();
    }
}

void CCommandLineInfo::ParseParamSwitch(std::string_view name)
{
    const KnownSwitch* known = FindSwitch(name);
    if (known == nullptr) {
        return;  // another program's switch, or a typing error: start normally
    }
    // A later switch overwrites an earlier one: "-p -dde" ends with FileDDE and the main window
    // shown.
    switch (known->action) {
    case SwitchAction::Print:
        SetShowCommand(FilePrint, true);
        break;
    case SwitchAction::PrintTo:
        SetShowCommand(FilePrintTo, true);
        break;
    case SwitchAction::Dde:
        SetShowCommand(FileDDE, false);
        break;
    case SwitchAction::DdeNoShow:
        SetShowCommand(FileDDE, true);
        break;
    case SwitchAction::Embedding:
        m_bRunEmbedded = true;
        break;
    case SwitchAction::Automation:
        m_bRunAutomated = true;
        break;
    // Registration sets the command directly rather than through SetShowCommand. It therefore
    // replaces any print or DDE command, and later ones are refused, so "-Register -p" stays
    // AppRegister.
    case SwitchAction::Register:
        m_nShellCommand = AppRegister;
        m_bRegisterPerUser = known->perUser;
        break;
    case SwitchAction::Unregister:
        m_nShellCommand = AppUnregister;
        m_bRegisterPerUser = known->perUser;
        break;
    }
}

void CCommandLineInfo::ParseParamName(const char* name)
{
    // The first name becomes the file. File New turns into File Open, while a print command set
    // earlier keeps printing this file.
    if (m_strFileName.empty()) {
        m_strFileName = name;
        if (m_nShellCommand == FileNew) {
            m_nShellCommand = FileOpen;
        }
        return;
    }
    // "pt" names the printer, driver and port after the file; any other name
    // beyond the first is ignored, since the program opens one file at start.
    if (m_nShellCommand == FilePrintTo) {
        // Each further name fills the first empty one of printer, driver and port; once all three
        // are set, later names are dropped.
        for (std::string* target : {&m_strPrinterName, &m_strDriverName, &m_strPortName}) {
            if (target->empty()) {
                *target = name;
                return;
            }
        }
    }
}

void CCommandLineInfo::ParseLast()
{
    // Printing nothing would open nothing and quit at once; the user is better
    // served by the program starting as if the switch were not there.
    if ((m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo) && m_strFileName.empty()) {
        m_nShellCommand = FileNew;
        m_bHideMainWindow = false;
    }
    // This runs after the print fallback, so a dropped "-p" still shows the splash unless the
    // program runs embedded or automated.
    m_bShowSplash = !(m_bRunEmbedded || m_bRunAutomated || m_bHideMainWindow || IsRegistration());
}

void CCommandLineInfo::SetShowCommand(ShellCommand command, bool hideMainWindow)
{
    if (IsRegistration()) {
        return;
    }
    m_nShellCommand = command;
    m_bHideMainWindow = hideMainWindow;
}

void AfxParseCommandLine(CCommandLineInfo& info, std::span<const char* const> argv)
{
    // Pass 1: classify, so that the last parameter fed is known even when a
    // trailing "--" or empty parameter is not fed at all.
    std::vector<std::pair<const char*, bool>> params;  // text, is a switch
    bool switchesEnded = false;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const char* arg = argv[i];
        // Because skipped entries are never fed, in "prog file ''" the name "file" is still marked
        // as last.
        if (arg == nullptr || arg[0] == '\0') {
            continue;
        }
        if (!switchesEnded && arg[0] == '-') {
            if (std::strcmp(arg, "--") == 0) {
                switchesEnded = true;
                continue;
            }
            // A lone "-" becomes an empty switch name, which matches nothing in the table and is
            // ignored.
            params.emplace_back(arg + 1, true);
        } else {
            params.emplace_back(arg, false);
        }
    }

    // Pass 2: feed the record in order.
    for (std::size_t i = 0; i < params.size(); ++i) {
        info.ParseParam(params[i].first, params[i].second, i + 1 == params.size());
    }
}

std::vector<char*> AfxToolkitArguments(std::span<char* const> argv)
{
    std::vector<char*> offered;
    // A null entry ends the walk; argv[0] is always offered, whatever its text.
    for (std::size_t i = 0; i < argv.size() && argv[i] != nullptr; ++i) {
        const char* arg = argv[i];
        if (i > 0 && std::strcmp(arg, "--") == 0) {
            break;
        }
        // The same table and case rule as the parse apply, so "-P" is withheld from Qt too; an
        // empty entry is offered.
        if (i > 0 && arg[0] == '-' && FindSwitch(arg + 1) != nullptr) {
            continue;
        }
        offered.push_back(argv[i]);
    }
    return offered;
}

std::vector<std::string> AfxArgumentsLeftByToolkit(std::span<char* const> argv, std::span<char* const> offered,
                                                   std::span<char* const> kept)
{
    // Matches by address, not by text, so of two equal strings only the one Qt removed is left
    // out.
    const auto contains = [](std::span<char* const> list, const char* arg) {
        return std::find(list.begin(), list.end(), arg) != list.end();
    };
    std::vector<std::string> left;
    for (char* arg : argv) {
        // An entry stays if Qt kept it or was never offered it, as with the program's own switches
        // and everything after "--".
        if (arg != nullptr && (contains(kept, arg) || !contains(offered, arg))) {
            left.emplace_back(arg);
        }
    }
    return left;
}

std::optional<std::string> AfxEarlyCommandLineOutput(std::span<const char* const> argv, std::string_view versionLine,
                                                     std::string_view helpText)
{
    // The comparison is exact and case-sensitive; with "--version --help" the first one, version,
    // wins.
    for (std::size_t i = 1; i < argv.size(); ++i) {
        if (argv[i] == nullptr) {
            continue;
        }
        const std::string_view arg = argv[i];
        if (arg == "--") {
            break;
        }
        if (arg == "--help") {
            return std::string(helpText);
        }
        if (arg == "--version") {
            std::string text(versionLine);
            text += '\n';
            return text;
        }
    }
    return std::nullopt;
}
