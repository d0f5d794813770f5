/*
 * Checks that AfxParseCommandLine turns argv into the fields of CCommandLineInfo, calling the
 * virtual ParseParam once for each parameter it feeds. It also checks that
 * AfxEarlyCommandLineOutput answers --help and --version before normal start. Finally, it checks
 * how AfxToolkitArguments and AfxArgumentsLeftByToolkit divide argv between Qt and the program's
 * own parser. "--" ends switch handling in both parsing and splitting.
 */
#include "platform/application/commandlineinfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Cmd = CCommandLineInfo::ShellCommand;

// Prepends a program name because the parser never feeds argv[0], as the "program name only" row
// below shows. args is taken by value, so the insert leaves the caller's row unchanged.
CCommandLineInfo Parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "vantor");
    CCommandLineInfo info;
    AfxParseCommandLine(info, args);
    return info;
}

// The defaults describe a plain start: FileNew, no names, every flag false except splash. Each row
// sets only the fields that differ.
struct ParseRow {
    const char* name;
    std::vector<const char*> args;  // after the program name
    Cmd command = CCommandLineInfo::FileNew;
    std::string file = {};
    std::string printer = {};
    std::string driver = {};
    std::string port = {};
    bool embedded = false;
    bool automated = false;
    bool hide = false;
    bool perUser = false;
    bool splash = true;
};

}  // namespace

TEST(CommandLineInfo, ParsesTable)
{
    const std::string nonUtf8 = "caf\xe9-\xff\xfe.txt";
    // One slash plus 4999 letters makes 5000 bytes, which checks that no length limit cuts the
    // name.
    const std::string longPath = "/" + std::string(4999, 'a');
    // Rows that print (-p or -pt with a file) also hide the main window and drop the splash.
    // Without a file they change nothing. Register and Unregister replace the command whatever
    // their position, but the file and hide flag set earlier stay. Switch names match in any case,
    // and "--" stops switch handling.
    const std::vector<ParseRow> rows = {
        {.name = "nothing", .args = {}},
        {.name = "one file", .args = {"notes.txt"}, .command = CCommandLineInfo::FileOpen, .file = "notes.txt"},
        {.name = "two files: the second is ignored",
         .args = {"a.txt", "b.txt"},
         .command = CCommandLineInfo::FileOpen,
         .file = "a.txt"},
        {.name = "p file",
         .args = {"-p", "doc"},
         .command = CCommandLineInfo::FilePrint,
         .file = "doc",
         .hide = true,
         .splash = false},
        {.name = "file before p",
         .args = {"doc", "-p"},
         .command = CCommandLineInfo::FilePrint,
         .file = "doc",
         .hide = true,
         .splash = false},
        {.name = "P in upper case",
         .args = {"-P", "doc"},
         .command = CCommandLineInfo::FilePrint,
         .file = "doc",
         .hide = true,
         .splash = false},
        {.name = "pt file printer driver port, extra name ignored",
         .args = {"-pt", "doc", "Laser", "drv", "lp0", "extra"},
         .command = CCommandLineInfo::FilePrintTo,
         .file = "doc",
         .printer = "Laser",
         .driver = "drv",
         .port = "lp0",
         .hide = true,
         .splash = false},
        {.name = "pt with only a printer",
         .args = {"-PT", "doc", "Laser"},
         .command = CCommandLineInfo::FilePrintTo,
         .file = "doc",
         .printer = "Laser",
         .hide = true,
         .splash = false},
        {.name = "p without a file starts normally", .args = {"-p"}},
        {.name = "pt without a file starts normally", .args = {"-pt"}},
        {.name = "p without a file, trailing -- still settles the record", .args = {"-p", "--"}},
        {.name = "absolute path is a name, not a switch",
         .args = {"/abs/path"},
         .command = CCommandLineInfo::FileOpen,
         .file = "/abs/path"},
        {.name = "-- then -p is a file name",
         .args = {"--", "-p"},
         .command = CCommandLineInfo::FileOpen,
         .file = "-p"},
        {.name = "a second -- is a file name",
         .args = {"--", "--"},
         .command = CCommandLineInfo::FileOpen,
         .file = "--"},
        {.name = "switch before -- still counts",
         .args = {"-p", "--", "-doc"},
         .command = CCommandLineInfo::FilePrint,
         .file = "-doc",
         .hide = true,
         .splash = false},
        {.name = "--p is not p", .args = {"--p", "doc"}, .command = CCommandLineInfo::FileOpen, .file = "doc"},
        {.name = "Unregister", .args = {"-Unregister"}, .command = CCommandLineInfo::AppUnregister, .splash = false},
        {.name = "unregserverperuser in lower case",
         .args = {"-unregserverperuser"},
         .command = CCommandLineInfo::AppUnregister,
         .perUser = true,
         .splash = false},
        {.name = "Unregister Embedding",
         .args = {"-Unregister", "-Embedding"},
         .command = CCommandLineInfo::AppUnregister,
         .embedded = true,
         .splash = false},
        {.name = "Register", .args = {"-Register"}, .command = CCommandLineInfo::AppRegister, .splash = false},
        {.name = "REGSERVERPERUSER",
         .args = {"-REGSERVERPERUSER"},
         .command = CCommandLineInfo::AppRegister,
         .perUser = true,
         .splash = false},
        {.name = "Register wins over a later print",
         .args = {"-Register", "-p", "doc"},
         .command = CCommandLineInfo::AppRegister,
         .file = "doc",
         .splash = false},
        {.name = "Unregister wins over an earlier print",
         .args = {"-p", "doc", "-Unregister"},
         .command = CCommandLineInfo::AppUnregister,
         .file = "doc",
         .hide = true,
         .splash = false},
        {.name = "Unregister wins over a file",
         .args = {"doc", "-Unregister"},
         .command = CCommandLineInfo::AppUnregister,
         .file = "doc",
         .splash = false},
        {.name = "last of Register and Unregister counts",
         .args = {"-RegisterPerUser", "-Unregister"},
         .command = CCommandLineInfo::AppUnregister,
         .splash = false},
        {.name = "ddenoshow",
         .args = {"-ddenoshow"},
         .command = CCommandLineInfo::FileDDE,
         .hide = true,
         .splash = false},
        {.name = "dde", .args = {"-dde"}, .command = CCommandLineInfo::FileDDE},
        {.name = "the last of ddenoshow and dde counts",
         .args = {"-ddenoshow", "-dde"},
         .command = CCommandLineInfo::FileDDE},
        {.name = "Embedding with a file",
         .args = {"-embedding", "doc"},
         .command = CCommandLineInfo::FileOpen,
         .file = "doc",
         .embedded = true,
         .splash = false},
        {.name = "Automation", .args = {"-Automation"}, .automated = true, .splash = false},
        {.name = "unknown switches are ignored",
         .args = {"-frobnicate", "-", "--verbose", "-pp", "doc"},
         .command = CCommandLineInfo::FileOpen,
         .file = "doc"},
        {.name = "empty parameter is skipped",
         .args = {"", "doc"},
         .command = CCommandLineInfo::FileOpen,
         .file = "doc"},
        {.name = "non-UTF-8 bytes pass through",
         .args = {nonUtf8.c_str()},
         .command = CCommandLineInfo::FileOpen,
         .file = nonUtf8},
        {.name = "non-UTF-8 switch is unknown",
         .args = {"-p\xff", "doc"},
         .command = CCommandLineInfo::FileOpen,
         .file = "doc"},
        {.name = "path of 5000 bytes passes through",
         .args = {longPath.c_str()},
         .command = CCommandLineInfo::FileOpen,
         .file = longPath},
    };

    // Every field is compared on every row, so a row that sets a stray flag fails even when its
    // command is right.
    for (const ParseRow& row : rows) {
        SCOPED_TRACE(row.name);
        const CCommandLineInfo info = Parse(row.args);
        EXPECT_EQ(info.m_nShellCommand, row.command);
        EXPECT_EQ(info.m_strFileName, row.file);
        EXPECT_EQ(info.m_strPrinterName, row.printer);
        EXPECT_EQ(info.m_strDriverName, row.driver);
        EXPECT_EQ(info.m_strPortName, row.port);
        EXPECT_EQ(info.m_bRunEmbedded, row.embedded);
        EXPECT_EQ(info.m_bRunAutomated, row.automated);
        EXPECT_EQ(info.m_bHideMainWindow, row.hide);
        EXPECT_EQ(info.m_bRegisterPerUser, row.perUser);
        EXPECT_EQ(info.m_bShowSplash, row.splash);
    }
}

// An override sees each parameter once, in order, switches without their "-",
// and isLast on the last one fed even when a trailing "--" is not fed.
TEST(CommandLineInfo, OverrideSeesEachParameterOnce)
{
    using Call = std::tuple<std::string, bool, bool>;  // param, isSwitch, isLast
    struct Recorder : CCommandLineInfo {
        std::vector<Call> calls;
        // Records first and then forwards to the base class, so the parse result still forms and
        // the calls are seen in feed order.
        void ParseParam(const char* param, bool isSwitch, bool isLast) override
        {
            calls.emplace_back(param, isSwitch, isLast);
            CCommandLineInfo::ParseParam(param, isSwitch, isLast);
        }
    };
    struct Row {
        const char* name;
        std::vector<const char*> argv;
        std::vector<Call> calls;
    };
    // A switch is fed without its dash but with its case kept ("Pt"). The empty parameter and a
    // trailing "--" are never fed, so in the fourth row isLast falls on "doc". After "--", "-x" is
    // fed as a plain name with its dash.
    const std::vector<Row> rows = {
        {"program name only", {"vantor"}, {}},
        {"empty argv", {}, {}},
        {"switch, name, absolute path",
         {"vantor", "-Pt", "doc", "/dev/lp0"},
         {{"Pt", true, false}, {"doc", false, false}, {"/dev/lp0", false, true}}},
        {"trailing -- and empty parameter",
         {"vantor", "-p", "doc", "", "--"},
         {{"p", true, false}, {"doc", false, true}}},
        {"after --", {"vantor", "--", "-x", "--help"}, {{"-x", false, false}, {"--help", false, true}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Recorder recorder;
        // The empty argv row checks that the parser copes without even a program name.
        AfxParseCommandLine(recorder, row.argv);
        EXPECT_EQ(recorder.calls, row.calls);
    }
}

// Only an exact, case-sensitive "--help" or "--version" before any "--" produces output. Other
// arguments, including Qt's options and their values, are stepped over, and the first of the two
// long options decides.
TEST(CommandLineInfo, EarlyOutputTable)
{
    enum class Out { None, Help, Version };
    struct Row {
        const char* name;
        std::vector<const char*> args;  // after the program name
        Out out;
    };
    const std::vector<Row> rows = {
        {"nothing", {}, Out::None},
        {"a file", {"doc"}, Out::None},
        {"help", {"--help"}, Out::Help},
        {"version", {"--version"}, Out::Version},
        {"after a file and Qt's options", {"-platform", "offscreen", "doc", "--version"}, Out::Version},
        {"first of the two counts: version", {"--version", "--help"}, Out::Version},
        {"first of the two counts: help", {"--help", "--version"}, Out::Help},
        {"after -- it is a file name", {"--", "--help"}, Out::None},
        {"case matters", {"--HELP", "--Version"}, Out::None},
        {"a single dash is not the long option", {"-help", "-version"}, Out::None},
        {"no prefix matching", {"--hel", "--versions"}, Out::None},
    };
    // Help text comes back unchanged, while the version line gains a newline, as the Version case
    // checks.
    const std::string versionLine = "Vantor 9.8.7.6";
    const std::string helpText = "Usage: test\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<const char*> argv = row.args;
        argv.insert(argv.begin(), "vantor");
        // nullopt means normal start; a value is the text to print instead.
        const std::optional<std::string> text = AfxEarlyCommandLineOutput(argv, versionLine, helpText);
        switch (row.out) {
        case Out::None:
            EXPECT_FALSE(text.has_value());
            break;
        case Out::Help:
            // ASSERT ends the test before *text could read an empty optional.
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, helpText);
            break;
        case Out::Version:
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, versionLine + "\n");
            break;
        }
    }
}

// "vantor -- -reverse" did not open the file "-reverse": Qt read the whole
// command line, took "-reverse" as its own option and mirrored the layout.
TEST(CommandLineInfo, QtSeesOnlyWhatComesBeforeDashDashAndIsNotVantors)
{
    struct Row {
        const char* name;
        std::vector<std::string> args;     // after the program name
        std::vector<std::string> offered;  // to Qt, after the program name
        std::vector<std::string> qtTakes;  // what Qt takes of that
        std::vector<std::string> left;     // for Vantor's parser, after the program name
    };
    // Everything from "--" on is withheld from Qt. The program's own switches, in any case, are
    // withheld too, but a plain name between them ("doc") is still offered. A switch neither side
    // knows is offered to Qt and also left for the program's parser.
    const std::vector<Row> rows = {
        {"a file name after --", {"--", "-reverse"}, {}, {}, {"--", "-reverse"}},
        {"Qt's option before --", {"-reverse", "--", "-style"}, {"-reverse"}, {"-reverse"}, {"--", "-style"}},
        {"Qt's option with its value, then a file",
         {"-style", "fusion", "plan.txt"},
         {"-style", "fusion", "plan.txt"},
         {"-style", "fusion"},
         {"plan.txt"}},
        {"Vantor's switches in any case stay Vantor's",
         {"-p", "doc", "-DDE", "-unregisterPERUSER"},
         {"doc"},
         {},
         {"-p", "doc", "-DDE", "-unregisterPERUSER"}},
        {"a switch nobody knows goes to both", {"-frobnicate"}, {"-frobnicate"}, {}, {"-frobnicate"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // argv holds writable pointers into storage, as main receives them. storage must outlive
        // argv and must not grow, or the pointers would dangle.
        std::vector<std::string> storage = row.args;
        storage.insert(storage.begin(), "vantor");
        std::vector<char*> argv;
        for (std::string& arg : storage)
            argv.push_back(arg.data());

        const std::vector<char*> offered = AfxToolkitArguments(argv);
        ASSERT_FALSE(offered.empty());
        // The offered list begins with the very same program-name pointer, not a copy, so pointers
        // can be compared later.
        EXPECT_EQ(offered.front(), argv.front());
        std::vector<std::string> offeredText(offered.begin() + 1, offered.end());
        EXPECT_EQ(offeredText, row.offered);

        // Imitates Qt removing the options it recognises from what it was offered. std::find
        // compares each char* against the std::string entries by content.
        std::vector<char*> kept;
        for (char* arg : offered) {
            if (std::find(row.qtTakes.begin(), row.qtTakes.end(), arg) == row.qtTakes.end())
                kept.push_back(arg);
        }
        std::vector<std::string> left = row.left;
        left.insert(left.begin(), "vantor");
        // From argv, what was offered and what Qt kept, the function rebuilds the parser's list.
        // For "-style fusion plan.txt", Qt takes "-style fusion", leaving the program name and
        // "plan.txt". Items never offered, such as "--" and what follows, stay in their original
        // places.
        EXPECT_EQ(AfxArgumentsLeftByToolkit(argv, offered, kept), left);
    }
}
