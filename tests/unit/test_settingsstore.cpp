/*
 * Exercises CSettingsStore, which keeps settings as REGEDIT4 text in
 * <XDG_CONFIG_HOME>/<company>/<application>.reg, takes a ".lock" beside it to write, and moves
 * files it cannot use to ".bad". The fixture points HOME and XDG_CONFIG_HOME into a scratch tree,
 * so each test builds its own folder. Config, Folder, File and Bad derive every path from that
 * root. A test writes through the store, calls Save, and then inspects the exact file text, the
 * file's inode and times, the folder's entries and what went to stderr. Steps that could block on
 * a FIFO run through RunWithoutHanging, so they end in a failure rather than a hung run.
 */
#include "platform/storage/lockfile.h"
#include "platform/storage/settingsstore.h"
#include "tests/support/scratchenvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Together these name the folder under the config directory and the file in it, so File() ends in
// "<kCompany>/Vantor.reg".
constexpr const char* kCompany = "Local AppWizard-Generated Applications";
constexpr const char* kApplication = "Vantor";

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of this statement, before the caller
    // looks at the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty string, since the failed stream yields an empty
    // iterator range.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload turns a missing folder into an empty list instead of an exception.
    // The names are sorted so that comparisons do not depend on directory order.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t LineCount(const std::string& text)
{
    // Counts '\n' characters, so a single message ending in a newline counts as 1.
    return std::size_t(std::count(text.begin(), text.end(), '\n'));
}

// Runs `step` on its own thread. A step that has not finished long after it
// should have is stuck on a FIFO: opening the FIFOs for writing releases a
// reader waiting in open(), and the test fails instead of hanging.
void RunWithoutHanging(const std::function<void()>& step, const std::vector<std::string>& fifos)
{
    // std::launch::async forces a real thread, so wait_for can time out while the step is blocked.
    std::future<void> done = std::async(std::launch::async, step);
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
        return;
    ADD_FAILURE() << "blocked on a FIFO";
    for (const std::string& fifo : fifos) {
        // O_NONBLOCK keeps this open from blocking the test itself. With no reader waiting, the
        // open simply fails; with one waiting, it succeeds and releases the reader.
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    // Waits for the step to end even after a failure, because the lambda holds references to the
    // caller's locals.
    done.wait();
}

class SettingsStoreTest : public ::testing::Test {
public:
    std::string Config() const { return m_root + "/config"; }
    std::string Folder() const { return Config() + "/" + kCompany; }
    std::string File() const { return Folder() + "/" + kApplication + ".reg"; }
    // This is where the store moves a file it cannot read or merge into.
    std::string Bad() const { return File() + ".bad"; }

protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_root.empty());
        // The tests below change both again; the scratch puts them back.
        m_scratch.Set("HOME", m_root + "/home");
        // The store finds its folder through XDG_CONFIG_HOME, so everything it writes lands under
        // m_root.
        m_scratch.Set("XDG_CONFIG_HOME", Config());
    }

    // Tests that place a file before building the store need the folder to exist first.
    void MakeFolder() const { fs::create_directories(Folder()); }

    ScratchEnvironment m_scratch;
    // m_scratch is declared before m_root, so it is constructed first and Root() can be called
    // here.
    const std::string m_root = m_scratch.Root();
};

}  // namespace

TEST_F(SettingsStoreTest, WithoutAHomeNothingIsReadOrWritten)
{
    // Every variable lookup yields nullopt and the home is empty, so the store has no path at all.
    const XdgEnvironment nowhere{[](const std::string&) { return std::nullopt; }, [] { return std::string(); }};
    testing::internal::CaptureStderr();
    // Writes are dropped rather than kept in memory: the reads below give nullopt. Save fails,
    // Remove succeeds, nothing goes to stderr and no entry appears under m_root.
    CSettingsStore store(kCompany, kApplication, kSettingsLockWait, nowhere);
    store.WriteString("Settings", "Name", "x");
    store.WriteDword("Settings", "PreviewPages", 2);
    store.DeleteSection("Recent File List");
    EXPECT_EQ(store.GetString("Settings", "Name"), std::nullopt);
    EXPECT_EQ(store.GetDword("Settings", "PreviewPages"), std::nullopt);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.Remove());  // no file is left: there never was one
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store.FilePath(), "");
    EXPECT_TRUE(Entries(m_root).empty());
}

TEST_F(SettingsStoreTest, SavesAndReadsBackBothTypes)
{
    // A backslash, double quotes and non-ASCII UTF-8 check the string escaping round trip.
    const std::string path = "/home/ann/a\\b \"quoted\"/Zoë 日本.txt";
    {
        CSettingsStore store(kCompany, kApplication);
        store.WriteString("Recent File List", "File1", path);
        store.WriteString("Recent File List", "File2", "");
        // 0xfffffffe checks that the full unsigned 32-bit range is written and read back.
        store.WriteDword("Settings", "PreviewPages", 0xfffffffeu);
        store.WriteDword("Settings", "Zero", 0);
        ASSERT_TRUE(store.Save());
    }
    // Backslashes and quotes gain a backslash, while UTF-8 is written as is. Dwords become eight
    // lowercase hex digits, and a blank line separates sections.
    EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n[Recent File List]\n"
                                "\"File1\"=\"/home/ann/a\\\\b \\\"quoted\\\"/Zoë 日本.txt\"\n"
                                "\"File2\"=\"\"\n\n[Settings]\n"
                                "\"PreviewPages\"=dword:fffffffe\n\"Zero\"=dword:00000000\n");

    CSettingsStore store(kCompany, kApplication);
    EXPECT_EQ(store.GetString("Recent File List", "File1"), path);
    EXPECT_EQ(store.GetString("Recent File List", "File2"), "");
    EXPECT_EQ(store.GetDword("Settings", "PreviewPages"), 0xfffffffeu);
    EXPECT_EQ(store.GetDword("Settings", "Zero"), 0u);
    EXPECT_EQ(store.GetDword("Recent File List", "File1"), std::nullopt);
    EXPECT_EQ(store.GetString("Settings", "PreviewPages"), std::nullopt);
    EXPECT_EQ(store.GetString("Recent File List", "File3"), std::nullopt);
    EXPECT_EQ(store.GetString("recent file list", "File1"), std::nullopt);
}

TEST_F(SettingsStoreTest, SaveLeavesAFileEvenWithNothingInIt)
{
    CSettingsStore store(kCompany, kApplication);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_directory(Folder()));
    // With nothing to store, Save still writes the header alone. It also leaves the lock file
    // beside the settings file.
    EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n");
    EXPECT_EQ(Entries(Folder()), (std::vector<std::string>{"Vantor.reg", "Vantor.reg.lock"}));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n");
}

// Every exit used to take the lock and write the file anew even when no
// setting had changed: a lock file, a new file and its flush to disk per run.
// A held lock shows that no lock is asked for; the file's inode and time show
// that it was not written.
TEST_F(SettingsStoreTest, SaveThatChangesNothingTakesNoLockAndWritesNothing)
{
    // Every row holds this lock with a zero wait for the store. If Save asked for the lock, it
    // could not get it and would fail.
    const std::string lock = File() + ".lock";
    const std::string text =
        "REGEDIT4\n\n[Recent File List]\n\"File1\"=\"/a\"\n\n[Settings]\n\"PreviewPages\"=dword:00000007\n";
    struct Row {
        const char* name;
        std::function<void(CSettingsStore&)> change;
    };
    const std::vector<Row> rows = {
        {"nothing changed", [](CSettingsStore&) {}},
        {"a value written as it is", [](CSettingsStore& s) { s.WriteDword("Settings", "PreviewPages", 7); }},
        {"a missing section deleted", [](CSettingsStore& s) { s.DeleteSection("Other"); }},
        {"the recent list deleted and written back as it was",
         [](CSettingsStore& s) {
             s.DeleteSection("Recent File List");
             s.WriteString("Recent File List", "File1", "/a");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(Config());
        MakeFolder();
        WriteFile(File(), text);
        // The time is moved an hour back, so any rewrite would show as a changed modification
        // time.
        fs::last_write_time(File(), fs::last_write_time(File()) - std::chrono::hours(1));
        struct stat before {};
        ASSERT_EQ(::stat(File().c_str(), &before), 0);
        // `held` lives only for one loop pass, so its lock is released before the next row and
        // before the real change below.
        CLockFile held(lock);
        ASSERT_TRUE(held.Take(std::chrono::milliseconds(0))) << held.Problem();

        CSettingsStore store(kCompany, kApplication, std::chrono::milliseconds(0));
        row.change(store);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

        struct stat after {};
        ASSERT_EQ(::stat(File().c_str(), &after), 0);
        // An unchanged inode shows the file was not replaced by a new one.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(ReadFile(File()), text);
        EXPECT_EQ(store.GetDword("Settings", "PreviewPages"), 7u);
        EXPECT_EQ(store.GetString("Recent File List", "File1"), "/a");
    }

    // A real change is still written: a new file in place of the old one.
    struct stat before {};
    ASSERT_EQ(::stat(File().c_str(), &before), 0);
    CSettingsStore store(kCompany, kApplication);
    store.WriteString("Recent File List", "File1", "/b");
    EXPECT_TRUE(store.Save());
    struct stat after {};
    ASSERT_EQ(::stat(File().c_str(), &after), 0);
    // A new inode: the changed text reaches the path as a new file rather than by writing into the
    // old one.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_NE(ReadFile(File()).find("\"File1\"=\"/b\""), std::string::npos);
}

TEST_F(SettingsStoreTest, DeletedSectionIsGoneAndCanBeWrittenAgain)
{
    MakeFolder();
    WriteFile(File(), "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n\"y\"=\"2\"\n\n[B]\n\"z\"=\"3\"\n");
    CSettingsStore store(kCompany, kApplication);
    // A value written before DeleteSection goes with the section, just as the value read from the
    // file does.
    store.WriteString("A", "early", "dropped with its section");
    store.DeleteSection("A");
    EXPECT_EQ(store.GetString("A", "x"), std::nullopt);
    EXPECT_EQ(store.GetString("A", "early"), std::nullopt);
    store.WriteString("A", "new", "4");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n[A]\n\"new\"=\"4\"\n\n[B]\n\"z\"=\"3\"\n");

    // A section left with no values is not written at all.
    store.DeleteSection("A");
    ASSERT_TRUE(store.Save());
    // With its only value deleted, section A is left out of the file entirely.
    EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n[B]\n\"z\"=\"3\"\n");
    EXPECT_EQ(store.GetString("B", "z"), "3");
}

TEST_F(SettingsStoreTest, SaveKeepsWhatAnotherProgramWroteMeanwhile)
{
    MakeFolder();
    WriteFile(File(), "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n");
    CSettingsStore store(kCompany, kApplication);
    // A second writer changes the file after the store has read it. Save must merge into the file
    // as it is at that moment.
    WriteFile(File(), "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n\n[C]\n\"other\"=dword:00000007\n");
    store.WriteString("B", "y", "2");
    ASSERT_TRUE(store.Save());
    // Here B is placed between A and C, and the other writer's C is kept.
    EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n\n[B]\n\"y\"=\"2\"\n\n[C]\n\"other\"=dword:00000007\n");
    // After Save, the store also sees what the other writer added.
    EXPECT_EQ(store.GetDword("C", "other"), 7u);
}

TEST_F(SettingsStoreTest, ValuesAndNamesTheFileCannotHoldAreNotStored)
{
    MakeFolder();
    WriteFile(File(), "REGEDIT4\n\n[S]\n\"line\"=\"old\"\n");
    CSettingsStore store(kCompany, kApplication);
    // Rejected here: a newline, a NUL, bytes that are not valid UTF-8 ("\xe9" alone), an empty
    // section name, a slash in a section or value name, and an empty value name. A rejected write
    // still drops the value that name held before, so "line"="old" is gone from the saved file.
    store.WriteString("S", "line", "a\nb");
    store.WriteString("S", "nul", std::string("a\0b", 3));
    store.WriteString("S", "latin1", "caf\xe9");
    store.WriteString("S", "ok", "fine");
    store.WriteString("", "x", "no section");
    store.WriteString("S/T", "x", "slash in section");
    store.WriteDword("S", "", 1);
    store.WriteDword("S", "a/b", 1);
    EXPECT_EQ(store.GetString("S", "line"), std::nullopt);
    EXPECT_EQ(store.GetString("S", "nul"), std::nullopt);
    EXPECT_EQ(store.GetString("S", "latin1"), std::nullopt);
    EXPECT_EQ(store.GetString("S/T", "x"), std::nullopt);
    EXPECT_EQ(store.GetDword("S", "a/b"), std::nullopt);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n[S]\n\"ok\"=\"fine\"\n");
}

// Nothing the store could not read is read, overwritten in place or waited
// on: it is renamed to <name>.bad by the next Save, which writes a new file.
TEST_F(SettingsStoreTest, FilesItCannotReadAreSetAsideNotOverwritten)
{
    struct Row {
        const char* name;
        std::function<void(const SettingsStoreTest&)> make;
        std::function<bool(const SettingsStoreTest&)> setAsideIntact;
        std::vector<std::string> fifos = {};
    };
    const std::string valid = "REGEDIT4\n\n[Settings]\n\"PreviewPages\"=dword:00000007\n";
    // Each pad line is 2 + 1021 + 1 = 1024 bytes long.
    const std::string pad = "; " + std::string(1021, '-') + "\n";  // 1 KiB
    std::string big = valid;
    while (big.size() + pad.size() <= 1024 * 1024)
        big += pad;
    // Full pad lines are added while they fit within 1 MiB, and newlines then top the text up to
    // exactly 1 MiB + 1 byte. That is one byte past the size the next test shows is still read.
    big.append(1024 * 1024 + 1 - big.size(), '\n');
    const std::string headless = "[Settings]\n\"PreviewPages\"=dword:00000007\n";
    const std::string fifo = m_root + "/fifo";
    const std::string nowhere = m_root + "/nowhere";
    // Each row puts something unreadable at File() and states how to tell that the copy moved to
    // Bad() is untouched.
    const std::vector<Row> rows = {
        {"directory", [](const auto& t) { fs::create_directories(t.File() + "/inside"); },
         [](const auto& t) { return fs::is_directory(t.Bad() + "/inside"); }},
        {"FIFO",
         [](const auto& t) { ASSERT_EQ(::mkfifo(t.File().c_str(), 0600), 0); },
         [](const auto& t) { return fs::is_fifo(fs::symlink_status(t.Bad())); },
         {File()}},
        {"file of 1 MiB and one byte", [&](const auto& t) { WriteFile(t.File(), big); },
         [&](const auto& t) { return ReadFile(t.Bad()) == big; }},
        {"symbolic link to a FIFO",
         [&](const auto& t) {
             ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             fs::create_symlink(fifo, t.File());
         },
         [&](const auto& t) { return fs::read_symlink(t.Bad()) == fifo && fs::is_fifo(fifo); },
         {fifo}},
        {"symbolic link that leads nowhere", [&](const auto& t) { fs::create_symlink(nowhere, t.File()); },
         [&](const auto& t) { return fs::read_symlink(t.Bad()) == nowhere && !fs::exists(nowhere); }},
        {"text without the REGEDIT4 line", [&](const auto& t) { WriteFile(t.File(), headless); },
         [&](const auto& t) { return ReadFile(t.Bad()) == headless; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(Config());
        // The FIFO and the dangling link target live outside Config(), so they are cleared
        // separately between rows.
        fs::remove_all(fifo);
        fs::remove(nowhere);
        MakeFolder();
        row.make(*this);

        std::optional<std::uint32_t> pages;
        bool saved = false;
        RunWithoutHanging(
            [&] {
                // The store is built inside the guarded thread because its constructor may already
                // try to open the file.
                CSettingsStore store(kCompany, kApplication);
                pages = store.GetDword("Settings", "PreviewPages");
                store.WriteString("Settings", "Note", "new");
                saved = store.Save();
            },
            row.fifos);

        EXPECT_EQ(pages, std::nullopt);
        EXPECT_TRUE(saved);
        // symlink_status does not follow links, so this proves the new File() is a plain file and
        // not the link left behind.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
        EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n[Settings]\n\"Note\"=\"new\"\n");
        EXPECT_TRUE(row.setAsideIntact(*this));
    }
}

TEST_F(SettingsStoreTest, FileOfExactly1MiBIsRead)
{
    MakeFolder();
    std::string text = "REGEDIT4\n\n[Settings]\n\"PreviewPages\"=dword:00000007\n";
    // Newlines pad the text to exactly 1 MiB, which must still be read and saved without anything
    // being set aside.
    text.append(1024 * 1024 - text.size(), '\n');
    WriteFile(File(), text);
    CSettingsStore store(kCompany, kApplication);
    EXPECT_EQ(store.GetDword("Settings", "PreviewPages"), 7u);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(Bad()));
}

// Save merges into the file as it is then; one that has turned into a FIFO
// holds nothing to merge and is set aside.
TEST_F(SettingsStoreTest, FileThatBecomesAFifoBeforeSaveIsSetAside)
{
    MakeFolder();
    WriteFile(File(), "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n");
    bool saved = false;
    RunWithoutHanging(
        [&] {
            CSettingsStore store(kCompany, kApplication);
            store.WriteString("B", "y", "2");
            // The FIFO replaces the file after the store has read it, so only Save meets it.
            fs::remove(File());
            ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
            saved = store.Save();
        },
        {File()});
    EXPECT_TRUE(saved);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(Bad())));
    // The old file's section A is lost with the file that became a FIFO. Only the store's own
    // change is written.
    EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n[B]\n\"y\"=\"2\"\n");
}

// Settings kept elsewhere and linked in, as dotfile managers do, are read and
// written through the link, which stays.
TEST_F(SettingsStoreTest, LinkToARegularFileIsFollowed)
{
    MakeFolder();
    const std::string target = m_root + "/dotfiles/Vantor.reg";
    fs::create_directories(m_root + "/dotfiles");
    WriteFile(target, "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n");
    fs::create_symlink(target, File());

    CSettingsStore store(kCompany, kApplication);
    EXPECT_EQ(store.GetString("A", "x"), "1");
    store.WriteString("A", "y", "2");
    ASSERT_TRUE(store.Save());
    // The link itself stays, and the merged text goes to its target.
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(ReadFile(target), "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n\"y\"=\"2\"\n");
    EXPECT_FALSE(fs::exists(Bad()));
}

// A full disk, simulated with a file-size limit, which stops root as well: the
// write fails when the buffered data is flushed, where Qt 6.4's QSaveFile
// would report success and leave a short file in place of the old one.
TEST_F(SettingsStoreTest, FullDiskLeavesThePreviousFileIntact)
{
    {
        CSettingsStore store(kCompany, kApplication);
        store.WriteString("Recent File List", "File1", "/home/ann/old");
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadFile(File());
    // 4000 characters make the new text larger than the 1024-byte size limit set below.
    const std::string longPath = "/home/ann/" + std::string(4000, 'n');

    CSettingsStore store(kCompany, kApplication);
    store.WriteString("Recent File List", "File1", longPath);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 1024;
    // Guards against a soft limit already at or below 1024, where setting it would test nothing.
    ASSERT_GT(saved.rlim_cur, limited.rlim_cur);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    testing::internal::CaptureStderr();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool ok = store.Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    const std::string error = testing::internal::GetCapturedStderr();
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFile(File()), before);
    // Only the file and its lock remain in the folder: no leftover file from the failed write.
    EXPECT_EQ(Entries(Folder()), (std::vector<std::string>{"Vantor.reg", "Vantor.reg.lock"}));
    EXPECT_EQ(LineCount(error), 1u) << error;
    EXPECT_NE(error.find(File()), std::string::npos) << error;

    // The change is kept, and goes out with the next Save that can write.
    EXPECT_EQ(store.GetString("Recent File List", "File1"), longPath);
    ASSERT_TRUE(store.Save());
    // A fresh store reads the file, proving the retry really reached the disk.
    EXPECT_EQ(CSettingsStore(kCompany, kApplication).GetString("Recent File List", "File1"), longPath);
}

// Permission bits do not stop root, a file in place of the folder does.
TEST_F(SettingsStoreTest, FolderThatCannotBeMadeFailsWithOneLine)
{
    fs::create_directories(Config());
    // A plain file where the folder belongs makes creating the folder fail.
    WriteFile(Folder(), "not a folder");
    CSettingsStore store(kCompany, kApplication);
    store.WriteDword("Settings", "PreviewPages", 3);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save());
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LineCount(error), 1u) << error;
    EXPECT_EQ(ReadFile(Folder()), "not a folder");
    // Config still holds only that file, so the failed Save created nothing beside it.
    EXPECT_EQ(Entries(Config()), std::vector<std::string>{kCompany});
}

TEST_F(SettingsStoreTest, TextTooLargeToReadBackIsNotWritten)
{
    MakeFolder();
    const std::string before = "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n";
    WriteFile(File(), before);
    CSettingsStore store(kCompany, kApplication);
    // A 1 MiB value alone pushes the text past what a later read accepts. Save refuses with one
    // line, and the old file stays.
    store.WriteString("A", "huge", std::string(1024 * 1024, 'h'));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save());
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LineCount(error), 1u) << error;
    EXPECT_EQ(ReadFile(File()), before);
}

TEST_F(SettingsStoreTest, RemoveDeletesTheFileThenAnEmptyFolder)
{
    struct Row {
        const char* name;
        bool file;
        std::vector<std::string> others;
        bool folderStays;
        bool lockFile = false;
    };
    const std::vector<Row> rows = {
        {"only the file", true, {}, false},
        {"the file and the lock file a save left", true, {}, false, true},
        {"a file set aside stays, and so does the folder", true, {"Vantor.reg.bad"}, true},
        {"another application's file", true, {"Other.reg"}, true},
        {"no file", false, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(Config());
        MakeFolder();
        if (row.file)
            WriteFile(File(), "REGEDIT4\n\n[A]\n\"x\"=\"1\"\n");
        if (row.lockFile)
            WriteFile(File() + ".lock", "");
        for (const std::string& other : row.others)
            WriteFile(Folder() + "/" + other, "keep");

        CSettingsStore store(kCompany, kApplication);
        EXPECT_TRUE(store.Remove());
        // symlink_status counts even a dangling link at File() as present.
        EXPECT_FALSE(fs::exists(fs::symlink_status(File())));
        EXPECT_EQ(fs::exists(Folder()), row.folderStays);
        // The store forgets its values too, not only the file.
        EXPECT_EQ(store.GetString("A", "x"), std::nullopt);
        if (row.folderStays) {
            EXPECT_EQ(Entries(Folder()), row.others);
        }
    }
}

// Saving used to write back only the values it had read: comments, values of
// other types and lines another tool got wrong were lost at the next exit.
TEST_F(SettingsStoreTest, LinesTheProgramDoesNotReadSurviveASave)
{
    MakeFolder();
    // The file holds a comment, a hex value continued over two lines, and a dword with too few
    // digits. The store reads none of these.
    WriteFile(File(), "REGEDIT4\n\n"
                      "; kept by hand\n"
                      "[Recent File List]\n"
                      "\"File1\"=\"/home/ann/old\"\n"
                      "\"File9\"=hex:01,02,\\\n  03\n\n"
                      "[Settings]\n"
                      "\"PreviewPages\"=dword:0000\n"
                      "\"Theme\"=\"dark\"\n");
    CSettingsStore store(kCompany, kApplication);
    // The short dword does not parse, so it reads as missing.
    EXPECT_EQ(store.GetDword("Settings", "PreviewPages"), std::nullopt);
    store.DeleteSection("Recent File List");
    store.WriteString("Recent File List", "File1", "/home/ann/new");
    store.WriteDword("Settings", "Zoom", 2);
    ASSERT_TRUE(store.Save());
    // DeleteSection removed only the string it had read. The hex lines stay, the new File1 follows
    // them, and Zoom is appended at the end of Settings after the unparsed lines.
    EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n"
                                "; kept by hand\n"
                                "[Recent File List]\n"
                                "\"File9\"=hex:01,02,\\\n  03\n"
                                "\"File1\"=\"/home/ann/new\"\n\n"
                                "[Settings]\n"
                                "\"PreviewPages\"=dword:0000\n"
                                "\"Theme\"=\"dark\"\n"
                                "\"Zoom\"=dword:00000002\n");
    EXPECT_FALSE(fs::exists(Bad()));
}

// A file just under 1 MiB that the save would take past it used to refuse
// every save from then on, and each run's recent-file list was lost.
TEST_F(SettingsStoreTest, FileThatWouldGrowPast1MiBIsSetAsideAndTheChangesSaved)
{
    MakeFolder();
    const std::string head = "REGEDIT4\n\n[Other]\n\"Big\"=\"";
    const std::string tail = "\"\n\n[Recent File List]\n\"File1\"=\"/old\"\n";
    // The file is 10 bytes short of 1 MiB. Replacing "/old" with "/home/ann/new" adds 9 bytes and
    // the File2 line adds 15, so the merged text would be 14 bytes over.
    const std::string before = head + std::string(1024 * 1024 - 10 - head.size() - tail.size(), 'b') + tail;
    WriteFile(File(), before);

    CSettingsStore store(kCompany, kApplication);
    ASSERT_EQ(store.GetString("Recent File List", "File1"), "/old");
    store.DeleteSection("Recent File List");
    store.WriteString("Recent File List", "File1", "/home/ann/new");
    store.WriteString("Recent File List", "File2", "/old");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.Save());
    const std::string message = testing::internal::GetCapturedStderr();

    // Save succeeds but still reports the setting-aside on one line.
    EXPECT_EQ(LineCount(message), 1u) << message;
    // The old file is moved to Bad() unchanged. The new file holds only the store's own values, so
    // section Other is not carried over.
    EXPECT_TRUE(ReadFile(Bad()) == before) << "the file set aside is not the old file";
    const std::string saved = "REGEDIT4\n\n[Recent File List]\n\"File1\"=\"/home/ann/new\"\n\"File2\"=\"/old\"\n";
    EXPECT_EQ(ReadFile(File()), saved);
    EXPECT_EQ(CSettingsStore(kCompany, kApplication).GetString("Recent File List", "File1"), "/home/ann/new");

    // The next save finds a small file and works as ever.
    store.WriteString("Recent File List", "File3", "/x");
    ASSERT_TRUE(store.Save());
    // The second Save merges into the small file and does not touch Bad().
    EXPECT_TRUE(ReadFile(Bad()) == before) << "the file set aside is not the old file";
}

// Another writer's lock used to be waited for without end: a lock path that
// was a directory, a FIFO or a link leading nowhere hung every exit, and an
// empty lock or one of a live process held it up for 32 s. Now a lock path
// that is no regular file is refused without being opened, and a lock another
// holder has is waited for the store's lock wait (2 s in the program); the
// write is given up with one line and the previous file left as it was. A
// lock file nobody holds, whatever it says, is no obstacle: the kernel let go
// of its holder's lock when that one ended.
TEST_F(SettingsStoreTest, LockThatCannotBeTakenGivesUpTheWrite)
{
    const std::string lock = File() + ".lock";
    const std::string fifo = m_root + "/fifo";
    // Kept in an optional so the row that takes it can let go at the end of its pass.
    std::optional<CLockFile> held;
    struct Row {
        const char* name;
        std::function<void()> make;
        bool taken;
        std::vector<std::string> fifos = {};
    };
    const std::vector<Row> rows = {
        {"directory", [&] { fs::create_directory(lock); }, false},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, false, {lock}},
        {"symbolic link that leads nowhere", [&] { fs::create_symlink(m_root + "/nowhere", lock); }, false},
        {"symbolic link to a FIFO",
         [&] {
             ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             fs::create_symlink(fifo, lock);
         },
         false,
         {fifo}},
        {"lock held by another writer",
         [&] { ASSERT_TRUE(held.emplace(lock).Take(std::chrono::milliseconds(0))) << held->Problem(); }, false},
        {"lock file a writer left", [&] { WriteFile(lock, ""); }, true},
        {"lock file in Qt's layout", [&] { WriteFile(lock, "12345\nvantor\nsomewhere\n"); }, true},
    };
    const std::string before = "REGEDIT4\n\n[Settings]\n\"PreviewPages\"=dword:00000007\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(Config());
        fs::remove(fifo);
        MakeFolder();
        WriteFile(File(), before);
        row.make();
        // The lock path's type is recorded before Save, to check afterwards that Save neither
        // replaced nor removed it.
        const fs::file_type lockType = fs::symlink_status(lock).type();

        // Set to the opposite of the expected result, so a step that never assigns it fails the
        // check.
        bool saved = !row.taken;
        std::string message;
        RunWithoutHanging(
            [&] {
                // A 100 ms lock wait keeps the row with a held lock short.
                CSettingsStore store(kCompany, kApplication, std::chrono::milliseconds(100));
                store.WriteDword("Settings", "PreviewPages", 8);
                testing::internal::CaptureStderr();
                saved = store.Save();
                message = testing::internal::GetCapturedStderr();
            },
            row.fifos);
        // Releasing here lets the next row, and the next fs::remove_all, meet no lock held by this
        // test.
        held.reset();

        EXPECT_EQ(saved, row.taken);
        EXPECT_EQ(fs::symlink_status(lock).type(), lockType) << "the lock path was changed";
        if (row.taken) {
            EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n[Settings]\n\"PreviewPages\"=dword:00000008\n");
            EXPECT_EQ(message, "");
        } else {
            EXPECT_EQ(ReadFile(File()), before);
            EXPECT_EQ(LineCount(message), 1u) << message;
            // Every refusal names the lock path in its single line.
            EXPECT_NE(message.find(lock), std::string::npos) << message;
        }
    }
}
