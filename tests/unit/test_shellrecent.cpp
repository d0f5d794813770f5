// The desktop's recent-documents list and privacy switch, on scratch folders.
// No Qt here: GLib's headers only.
#include "platform/storage/shellrecent.h"
#include "platform/storage/xbelfile.h"
#include "tests/support/filebytes.h"
#include "tests/support/freshprocess.h"
#include "tests/support/scratchenvironment.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string FileUri(const std::string& path)
{
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string result = uri ? uri : "";
    g_free(uri);
    return result;
}

// A scratch folder, and environment variables set for the test and put back after.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root.empty()); }
    void SetEnv(const std::string& name, const std::string& value) { scratch.Set(name, value); }

    ScratchEnvironment scratch;
    const std::string root = scratch.Root();
};

// The list as another program might have left it: one entry of its own.
class RecentDocumentsTest : public ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        SetEnv("XDG_DATA_HOME", root + "/data");
        listFile = root + "/data/recently-used.xbel";
        document = root + "/docs/R&D plan.txt";
        WriteBytes(document, "Hello, plain text.\n");
    }

    std::string listFile;
    std::string document;
};

struct BookmarkFile {
    BookmarkFile() : file(g_bookmark_file_new()) {}
    ~BookmarkFile() { g_bookmark_file_free(file); }
    GBookmarkFile* file;
};

// A deadline for the worker, not a measure of its speed: an update that
// blocks (on a FIFO, say) never finishes at all.
constexpr std::chrono::seconds kWorkerDeadline{20};

// Queues `document` as the application does, then waits for the worker.
::testing::AssertionResult AddAndWait(const std::string& document)
{
    AfxAddToRecentDocuments(document, "Vantor", "vantor %f");
    if (AfxFlushRecentDocuments(kWorkerDeadline))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the update of the recent list never finished";
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace

TEST_F(RecentDocumentsTest, AddsTheDocumentToAFreshList)
{
    const auto before = g_get_real_time() / G_USEC_PER_SEC;
    ASSERT_TRUE(AddAndWait(document));
    const auto after = g_get_real_time() / G_USEC_PER_SEC;

    EXPECT_EQ(AfxRecentDocumentsFile(), listFile);
    BookmarkFile list;
    ASSERT_TRUE(g_bookmark_file_load_from_file(list.file, listFile.c_str(), nullptr));
    const std::string uri = FileUri(document);
    ASSERT_TRUE(g_bookmark_file_has_item(list.file, uri.c_str()));

    gchar* mime = g_bookmark_file_get_mime_type(list.file, uri.c_str(), nullptr);
    EXPECT_STREQ(mime, "text/plain");
    g_free(mime);

    // GLib hands the command back with %f filled in.
    gchar* exec = nullptr;
    guint count = 0;
    ASSERT_TRUE(
        g_bookmark_file_get_application_info(list.file, uri.c_str(), "Vantor", &exec, &count, nullptr, nullptr));
    EXPECT_EQ(std::string(exec), "vantor " + document);
    EXPECT_EQ(count, 1u);
    g_free(exec);

    GDateTime* visited = g_bookmark_file_get_visited_date_time(list.file, uri.c_str(), nullptr);
    GDateTime* modified = g_bookmark_file_get_modified_date_time(list.file, uri.c_str(), nullptr);
    ASSERT_NE(visited, nullptr);
    ASSERT_NE(modified, nullptr);
    EXPECT_GE(g_date_time_to_unix(visited), before);
    EXPECT_LE(g_date_time_to_unix(visited), after);
    EXPECT_GE(g_date_time_to_unix(modified), before);
    EXPECT_LE(g_date_time_to_unix(modified), after);

    // A new list is the user's alone, and no temporary file stays beside it.
    EXPECT_EQ(ModeOf(listFile), 0600u);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/data"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"recently-used.xbel"});
}

TEST_F(RecentDocumentsTest, KeepsOtherEntriesAndCountsRepeatedUse)
{
    {
        BookmarkFile other;
        g_bookmark_file_add_application(other.file, "file:///srv/other.odt", "Writer", "writer %u");
        g_bookmark_file_set_mime_type(other.file, "file:///srv/other.odt", "application/vnd.oasis.opendocument.text");
        std::filesystem::create_directories(root + "/data");
        ASSERT_TRUE(g_bookmark_file_to_file(other.file, listFile.c_str(), nullptr));
        ASSERT_EQ(chmod(listFile.c_str(), 0644), 0);
    }

    ASSERT_TRUE(AddAndWait(document));
    ASSERT_TRUE(AddAndWait(document));

    BookmarkFile list;
    ASSERT_TRUE(g_bookmark_file_load_from_file(list.file, listFile.c_str(), nullptr));
    EXPECT_EQ(g_bookmark_file_get_size(list.file), 2);
    EXPECT_TRUE(g_bookmark_file_has_application(list.file, "file:///srv/other.odt", "Writer", nullptr));
    guint count = 0;
    EXPECT_TRUE(g_bookmark_file_get_application_info(list.file, FileUri(document).c_str(), "Vantor", nullptr, &count,
                                                     nullptr, nullptr));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(ModeOf(listFile), 0644u) << "the list keeps the permissions it had";
}

TEST_F(RecentDocumentsTest, AListThatDoesNotParseStaysByteForByte)
{
    struct Row {
        const char* name;
        std::string bytes;
    };
    const std::vector<Row> rows = {
        {"not XML", "this is not a bookmark list\n"},
        {"cut off", "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n  <bookmark href=\"file:///a\""},
        {"whitespace only", " \n"},
        {"binary", std::string("\x00\xFF\xFE<xbel", 8)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(listFile, row.bytes);
        ASSERT_TRUE(AddAndWait(document));
        EXPECT_EQ(ReadBytes(listFile), row.bytes);
    }
}

TEST_F(RecentDocumentsTest, AnEmptyListFileIsStartedAfresh)
{
    WriteBytes(listFile, "");
    ASSERT_TRUE(AddAndWait(document));
    BookmarkFile list;
    ASSERT_TRUE(g_bookmark_file_load_from_file(list.file, listFile.c_str(), nullptr));
    EXPECT_TRUE(g_bookmark_file_has_item(list.file, FileUri(document).c_str()));
}

// A FIFO in place of the list once blocked every document open for good in
// open(); a device would be read without end. Neither is ever opened.
TEST_F(RecentDocumentsTest, AListThatIsNotARegularFileIsLeftAlone)
{
    struct Row {
        const char* name;
        std::function<void(const std::string&)> make;
        std::filesystem::file_type type;  // of the path itself, after the update
    };
    const std::vector<Row> rows = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, std::filesystem::file_type::fifo},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         std::filesystem::file_type::directory},
        {"link to a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         std::filesystem::file_type::symlink},
        {"dangling link", [this](const std::string& p) { std::filesystem::create_symlink(root + "/gone", p); },
         std::filesystem::file_type::symlink},
    };
    std::filesystem::create_directories(root + "/data");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.make(listFile);
        EXPECT_TRUE(AddAndWait(document));
        EXPECT_EQ(std::filesystem::symlink_status(listFile).type(), row.type);
        EXPECT_FALSE(std::filesystem::exists(root + "/gone"));
        std::filesystem::remove(listFile);
    }
}

TEST_F(RecentDocumentsTest, ADocumentThatIsNotARegularFileIsNotAdded)
{
    const std::string fifo = root + "/docs/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, root + "/docs"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(AddAndWait(path));
        EXPECT_FALSE(std::filesystem::exists(listFile));
    }
}

// The document is never read for its type: its content may be anything, and
// it may sit on a slow mount.
TEST_F(RecentDocumentsTest, TheMimeTypeComesFromTheNameAloneTable)
{
    struct Row {
        const char* name;
        std::string content;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"notes.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "text/plain"},
        {"picture.png", "plain words\n", "image/png"},
        {"script", "#!/bin/sh\necho hello\n", "application/octet-stream"},
        {"Vantor1", "<?xml version=\"1.0\"?>\n<html></html>\n", "application/octet-stream"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = root + "/docs/" + row.name;
        WriteBytes(path, row.content);
        ASSERT_TRUE(AddAndWait(path));
        BookmarkFile list;
        ASSERT_TRUE(g_bookmark_file_load_from_file(list.file, listFile.c_str(), nullptr));
        gchar* mime = g_bookmark_file_get_mime_type(list.file, FileUri(path).c_str(), nullptr);
        EXPECT_STREQ(mime, row.expected);
        g_free(mime);
    }
}

// Updates from anywhere go through the one writer: with two writers at a time
// each would write back the list it read, and the other's entry would be lost.
TEST_F(RecentDocumentsTest, UpdatesQueuedAtOnceAreWrittenOneAfterTheOther)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 25;
    std::vector<std::string> documents;
    for (int i = 0; i < kThreads * kPerThread; ++i) {
        documents.push_back(root + "/docs/doc" + std::to_string(i) + ".txt");
        WriteBytes(documents.back(), "text\n");
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&documents, t] {
            for (int i = 0; i < kPerThread; ++i)
                AfxAddToRecentDocuments(documents[std::size_t(t * kPerThread + i)], "Vantor", "vantor %f");
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(AfxFlushRecentDocuments(kWorkerDeadline));

    BookmarkFile list;
    ASSERT_TRUE(g_bookmark_file_load_from_file(list.file, listFile.c_str(), nullptr));
    EXPECT_EQ(g_bookmark_file_get_size(list.file), kThreads * kPerThread);
    for (const std::string& path : documents)
        EXPECT_TRUE(g_bookmark_file_has_item(list.file, FileUri(path).c_str())) << path;
}

// A list kept elsewhere and linked in (dotfiles) is updated where it lives.
TEST_F(RecentDocumentsTest, AListBehindASymbolicLinkIsUpdatedInPlace)
{
    const std::string real = root + "/dotfiles/recently-used.xbel";
    {
        BookmarkFile other;
        g_bookmark_file_add_application(other.file, "file:///srv/other.odt", "Writer", "writer %u");
        std::filesystem::create_directories(root + "/dotfiles");
        ASSERT_TRUE(g_bookmark_file_to_file(other.file, real.c_str(), nullptr));
    }
    std::filesystem::create_directories(root + "/data");
    std::filesystem::create_symlink(real, listFile);

    ASSERT_TRUE(AddAndWait(document));

    EXPECT_TRUE(std::filesystem::is_symlink(listFile));
    BookmarkFile list;
    ASSERT_TRUE(g_bookmark_file_load_from_file(list.file, real.c_str(), nullptr));
    EXPECT_TRUE(g_bookmark_file_has_item(list.file, "file:///srv/other.odt"));
    EXPECT_TRUE(g_bookmark_file_has_item(list.file, FileUri(document).c_str()));
}

TEST_F(RecentDocumentsTest, FileNamesTheDesktopListFolderTable)
{
    struct Row {
        const char* name;
        const char* dataHome;  // nullptr: unset
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"XDG_DATA_HOME", "/srv/data", "/srv/data/recently-used.xbel"},
        {"relative XDG_DATA_HOME ignored", "relative/data", root + "/home/.local/share/recently-used.xbel"},
        {"empty XDG_DATA_HOME", "", root + "/home/.local/share/recently-used.xbel"},
        {"unset", nullptr, root + "/home/.local/share/recently-used.xbel"},
    };
    SetEnv("HOME", root + "/home");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.dataHome)
            setenv("XDG_DATA_HOME", row.dataHome, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(AfxRecentDocumentsFile(), row.expected);
    }
}

TEST_F(RecentDocumentsTest, CreatesTheFolderUnderHomeWhenDataHomeIsRelative)
{
    SetEnv("HOME", root + "/home");
    SetEnv("XDG_DATA_HOME", "relative/data");
    ASSERT_TRUE(AddAndWait(document));
    BookmarkFile list;
    ASSERT_TRUE(
        g_bookmark_file_load_from_file(list.file, (root + "/home/.local/share/recently-used.xbel").c_str(), nullptr));
    EXPECT_TRUE(g_bookmark_file_has_item(list.file, FileUri(document).c_str()));
    EXPECT_FALSE(std::filesystem::exists("relative/data"));
}

namespace {

// Another program's list: entries GLib's reader skips in part or whole (no
// application it can read, a count that is no number) and one whose icon and
// MIME type hold characters GLib 2.74's writer leaves unescaped, then a
// comment. Everything before "</xbel>" must survive an update byte for byte.
constexpr const char* kForeignListHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///srv/no-app.txt" added="2026-01-01T00:00:00Z" modified="2026-01-01T00:00:00Z" visited="2026-01-01T00:00:00Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
      </metadata>
    </info>
  </bookmark>
  <bookmark href="file:///srv/bad-count.txt" added="2026-01-01T00:00:00Z" modified="2026-01-01T00:00:00Z" visited="2026-01-01T00:00:00Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <bookmark:applications>
          <bookmark:application name="Counter" exec="&apos;counter %f&apos;" modified="2026-01-01T00:00:00Z" count="many"/>
          <bookmark:application name="Writer" exec="&apos;writer %u&apos;" modified="2026-01-01T00:00:00Z" count="2"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
  <bookmark href="file:///srv/R&amp;D.odt" added="2026-01-01T00:00:00Z" modified="2026-01-01T00:00:00Z" visited="2026-01-01T00:00:00Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="application/x-r&amp;d&lt;&quot;"/>
        <bookmark:applications>
          <bookmark:application name="Writer" exec="&apos;writer %u&apos;" modified="2026-01-01T00:00:00Z" count="1"/>
        </bookmark:applications>
        <bookmark:icon href="file:///icons/a&amp;b&lt;&quot;.png" type="image/png"/>
      </metadata>
    </info>
  </bookmark>
  <!-- kept -->
)";

std::optional<std::string> ExecOf(const std::string& listFile, const std::string& uri, const char* app)
{
    BookmarkFile list;
    gchar* exec = nullptr;
    if (!g_bookmark_file_load_from_file(list.file, listFile.c_str(), nullptr) ||
        !g_bookmark_file_get_application_info(list.file, uri.c_str(), app, &exec, nullptr, nullptr, nullptr))
        return std::nullopt;
    std::string result = exec;
    g_free(exec);
    return result;
}

}  // namespace

// GLib's writer, rebuilding the whole list, dropped the entries and
// applications its reader skips, and wrote the icon and MIME type above
// unescaped: a list no GLib program could read, and every later update
// refused. Only the program's own entry is written now.
TEST_F(RecentDocumentsTest, OtherProgramsEntriesKeepTheirBytesAndTheListStaysReadable)
{
    const std::string head = kForeignListHead;
    WriteBytes(listFile, head + "</xbel>\n");
    const XbelEntry entry{document, "Vantor", "vantor %f"};
    ASSERT_TRUE(AfxAddToXbelFile(listFile, entry));
    ASSERT_TRUE(AfxAddToXbelFile(listFile, entry));

    const std::string list = ReadBytes(listFile);
    EXPECT_EQ(list.substr(0, head.size()), head);
    EXPECT_TRUE(list.ends_with("</bookmark>\n</xbel>\n")) << list;
    BookmarkFile read;
    ASSERT_TRUE(g_bookmark_file_load_from_file(read.file, listFile.c_str(), nullptr)) << list;
    EXPECT_TRUE(g_bookmark_file_has_item(read.file, "file:///srv/R&D.odt"));
    guint count = 0;
    EXPECT_TRUE(g_bookmark_file_get_application_info(read.file, FileUri(document).c_str(), "Vantor", nullptr, &count,
                                                     nullptr, nullptr));
    EXPECT_EQ(count, 2u) << "the second use updates the entry in place";
}

// Where GLib's writer would make of the program's own entry a list it cannot
// read back (an icon another program gave it), the list stays as it was.
TEST_F(RecentDocumentsTest, AListGLibCouldNotReadBackIsNeverWritten)
{
    const std::string uri = FileUri(document);
    const std::string before = std::string(kForeignListHead) + "  <bookmark href=\"" + uri +
                               "\" added=\"2026-01-01T00:00:00Z\" modified=\"2026-01-01T00:00:00Z\" "
                               "visited=\"2026-01-01T00:00:00Z\"><info><metadata owner=\"http://freedesktop.org\">"
                               "<bookmark:applications><bookmark:application name=\"Writer\" exec=\"writer %f\" "
                               "count=\"1\"/></bookmark:applications><bookmark:icon href=\"file:///a&amp;b.png\"/>"
                               "</metadata></info></bookmark>\n</xbel>\n";
    WriteBytes(listFile, before);
    EXPECT_FALSE(AfxAddToXbelFile(listFile, {document, "Vantor", "vantor %f"}));
    EXPECT_EQ(ReadBytes(listFile), before);
}

// An update read the list, added its entry and renamed the result over the
// list with no look at whether another program had written it meanwhile:
// 17 of another writer's 200 additions were lost racing 200 of the program's.
// A list that changed between the read and the rename is now read again.
TEST_F(RecentDocumentsTest, AListWrittenByAnotherProgramMeanwhileIsReadAgainTable)
{
    const auto addOther = [this](bool inPlace) {
        BookmarkFile other;
        g_bookmark_file_load_from_file(other.file, listFile.c_str(), nullptr);
        g_bookmark_file_add_application(other.file, "file:///srv/other.odt", "Writer", "writer %u");
        gsize size = 0;
        gchar* data = g_bookmark_file_to_data(other.file, &size, nullptr);
        if (inPlace)
            WriteBytes(listFile, std::string(data, size));
        else
            g_file_set_contents(listFile.c_str(), data, gssize(size), nullptr);
        g_free(data);
    };
    struct Row {
        const char* name;
        bool listBefore;
        bool inPlace;
    };
    const std::vector<Row> rows = {
        {"replaced by a new file", true, false},
        {"written in place", true, true},
        {"made where there was none", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(listFile);
        if (row.listBefore) {
            BookmarkFile first;
            g_bookmark_file_add_application(first.file, "file:///srv/first.odt", "Writer", "writer %u");
            std::filesystem::create_directories(root + "/data");
            ASSERT_TRUE(g_bookmark_file_to_file(first.file, listFile.c_str(), nullptr));
        }
        int calls = 0;
        AfxSetXbelBeforeReplaceForTesting([&] {
            if (++calls == 1)
                addOther(row.inPlace);
        });
        const bool added = AfxAddToXbelFile(listFile, {document, "Vantor", "vantor %f"});
        AfxSetXbelBeforeReplaceForTesting({});

        EXPECT_TRUE(added);
        EXPECT_EQ(calls, 2) << "the update should start again once";
        BookmarkFile list;
        ASSERT_TRUE(g_bookmark_file_load_from_file(list.file, listFile.c_str(), nullptr));
        EXPECT_TRUE(g_bookmark_file_has_item(list.file, "file:///srv/other.odt"));
        EXPECT_TRUE(g_bookmark_file_has_item(list.file, FileUri(document).c_str()));
        EXPECT_EQ(g_bookmark_file_has_item(list.file, "file:///srv/first.odt"), row.listBefore);
    }
}

// The command was argv[0]'s file name with " %f": started as "my vantor" the
// list's command ran "my", as "van%utor" GLib put the document's URI in place
// of "%u", as "it's" the command did not parse. It is the installed program's
// name now, quoted as a desktop entry's Exec line quotes it; read back
// through GLib, its first word is that name.
TEST_F(RecentDocumentsTest, TheCommandNamesTheProgramQuotedTable)
{
    struct Row {
        std::string program;
        std::string command;
    };
    const std::vector<Row> rows = {
        {"vantor", "vantor %f"},
        {"my vantor", "\"my vantor\" %f"},
        {"van%utor", "van%%utor %f"},
        {"it's", "\"it's\" %f"},
        {"a\"b`c$d\\e", "\"a\\\"b\\`c\\$d\\\\e\" %f"},
        {"100% (x)", "\"100%% (x)\" %f"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program);
        const std::string command = AfxRecentDocumentsCommand(row.program);
        EXPECT_EQ(command, row.command);
        if (command.empty())
            continue;
        std::filesystem::remove(listFile);
        ASSERT_TRUE(AfxAddToXbelFile(listFile, {document, "Vantor", command}));
        const std::optional<std::string> exec = ExecOf(listFile, FileUri(document), "Vantor");
        ASSERT_TRUE(exec);
        gchar** argv = nullptr;
        ASSERT_TRUE(g_shell_parse_argv(exec->c_str(), nullptr, &argv, nullptr)) << *exec;
        EXPECT_EQ(std::string(argv[0]), row.program) << *exec;
        g_strfreev(argv);
    }
}

namespace {

// Desktop settings on scratch folders: schemas only from `schemaDir` (none
// when empty), values from a keyfile under XDG_CONFIG_HOME.
struct PrivacyCase {
    const char* name;
    bool schemaInstalled;
    const char* keyfile;  // nullptr: no keyfile
    bool expected;
};

// GSettings and GLib fix their schema sources, data folders and backend once
// per process, so each case reads the switch in a fresh process: this test
// program started again with kProbeVariable set, which the probe below answers
// before any test runs. The probe reads the switch as the program's start does
// ("prefetch": the read handed to a process of its own first, its answer taken
// later), without asking ahead ("direct"), or waiting a tenth of a second for
// the answer ("briefly"). Exit codes:
constexpr int kAllowed = 0;
constexpr int kNotAllowed = 1;
// After the read, this process still ran a thread, a child (the reader not
// reaped) or had GIO loaded: the read left something behind.
constexpr int kLeftBehind = 2;
constexpr const char* kProbeVariable = "VANTOR_TEST_PRIVACY_PROBE";

int ThreadCount()
{
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

bool GioLoaded()
{
    return ReadBytes("/proc/self/maps").find("libgio-2.0") != std::string::npos;
}

[[maybe_unused]] const bool kProbeAnswered = [] {
    const char* mode = std::getenv(kProbeVariable);
    if (!mode)
        return false;
    if (std::string(mode) != "direct")
        AfxPrefetchRecentDocumentsAllowed();
    const bool allowed = std::string(mode) == "briefly" ? AfxRecentDocumentsAllowed(std::chrono::milliseconds(100))
                                                        : AfxRecentDocumentsAllowed();
    const bool childLeft = waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD;
    if (ThreadCount() != 1 || childLeft || GioLoaded())
        _exit(kLeftBehind);
    _exit(allowed ? kAllowed : kNotAllowed);
}();

int AllowedInFreshProcess(const std::string& root, const std::string& schemaDir, const char* keyfile, const char* mode)
{
    const std::string config = root + "/config";
    const std::string empty = root + "/empty";
    std::filesystem::create_directories(empty);
    if (keyfile)
        WriteBytes(config + "/glib-2.0/settings/keyfile", keyfile);
    return RunThisProgramWith({
        {kProbeVariable, mode},
        {"GSETTINGS_BACKEND", "keyfile"},
        {"XDG_CONFIG_HOME", config},
        {"XDG_DATA_HOME", empty},
        {"XDG_DATA_DIRS", empty},
        {"GSETTINGS_SCHEMA_DIR", schemaDir},
    });
}

// The privacy schema as the desktop installs it, reduced to the one key read.
constexpr const char* kPrivacySchemaXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<schemalist>
  <schema id="org.gnome.desktop.privacy" path="/org/gnome/desktop/privacy/">
    <key name="remember-recent-files" type="b">
      <default>true</default>
    </key>
  </schema>
</schemalist>
)";

}  // namespace

class RecentDocumentsAllowedTest : public ScratchTest {
protected:
    // Compiles the privacy schema into `schemaDir`.
    void CompileSchema()
    {
        // glib-compile-schemas comes with GLib's development files.
        gchar* compiler = g_find_program_in_path("glib-compile-schemas");
        ASSERT_NE(compiler, nullptr) << "glib-compile-schemas is needed to build the test schema";
        WriteBytes(schemaDir + "/org.gnome.desktop.privacy.gschema.xml", kPrivacySchemaXml);
        const std::string command = std::string(compiler) + " " + schemaDir;
        g_free(compiler);
        ASSERT_EQ(std::system(command.c_str()), 0);
        ASSERT_TRUE(std::filesystem::exists(schemaDir + "/gschemas.compiled"));
    }

    const std::string schemaDir = root + "/schemas";
};

TEST_F(RecentDocumentsAllowedTest, FollowsTheDesktopPrivacySwitchTable)
{
    ASSERT_NO_FATAL_FAILURE(CompileSchema());
    const std::vector<PrivacyCase> rows = {
        {"no schema installed", false, "[org/gnome/desktop/privacy]\nremember-recent-files=false\n", true},
        {"schema with its default", true, nullptr, true},
        {"switched off", true, "[org/gnome/desktop/privacy]\nremember-recent-files=false\n", false},
        {"switched on", true, "[org/gnome/desktop/privacy]\nremember-recent-files=true\n", true},
    };
    int index = 0;
    for (const PrivacyCase& row : rows) {
        for (const char* mode : {"direct", "prefetch"}) {
            SCOPED_TRACE(std::string(row.name) + ", " + mode);
            const std::string caseRoot = root + "/case" + std::to_string(index++);
            EXPECT_EQ(
                AllowedInFreshProcess(caseRoot, row.schemaInstalled ? schemaDir : std::string(), row.keyfile, mode),
                row.expected ? kAllowed : kNotAllowed);
        }
    }
}

// A settings backend that never answers used to hold the start for good: the
// program waited for the reader without end, before any window, and no signal
// could end it. The answer is now waited for briefly, the reader ended, and
// the switch, unread, allows.
TEST_F(RecentDocumentsAllowedTest, AReaderThatNeverAnswersIsEndedAndTheSwitchAllows)
{
    ASSERT_NO_FATAL_FAILURE(CompileSchema());
    const std::string config = root + "/config";
    const std::string profile = root + "/profile";
    WriteBytes(profile, "user-db:user\n");
    std::filesystem::create_directories(config + "/dconf");
    ASSERT_EQ(mkfifo((config + "/dconf/user").c_str(), 0600), 0);
    std::filesystem::create_directories(root + "/empty");
    std::filesystem::create_directories(root + "/runtime");

    struct Row {
        const char* name;
        std::string profile;
    };
    const std::vector<Row> rows = {
        {"a FIFO in place of dconf's user database", profile},
        {"a profile that reads without end", "/dev/zero"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RunThisProgramWith({
                      {kProbeVariable, "briefly"},
                      {"GSETTINGS_BACKEND", "dconf"},
                      {"DCONF_PROFILE", row.profile},
                      {"XDG_CONFIG_HOME", config},
                      {"XDG_DATA_HOME", root + "/empty"},
                      {"XDG_DATA_DIRS", root + "/empty"},
                      {"XDG_RUNTIME_DIR", root + "/runtime"},
                      {"GSETTINGS_SCHEMA_DIR", schemaDir},
                  }),
                  kAllowed);
    }
}
