// The document layer through the command route: titles and numbering, window
// captions, the menu bar, open, save and the failures the user can meet.
#include "appfixture.h"
#include "platform/bars/statusbar.h"
#include "platform/bars/toolbar.h"
#include "platform/core/cmdroute.h"
#include "platform/core/cmdui.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/document.h"
#include "platform/docview/view.h"
#include "platform/menus/menu.h"
#include "platform/storage/recentfilelist.h"
#include "platform/windows/mdichildwnd.h"
#include "resources/resource.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// A fixture with helpers that read the application's document state and write scratch files under
// Home().
class DocumentsTest : public VantorAppTest {
protected:
    // Only the documents of the first registered template are counted.
    std::vector<CDocument*> Documents() const
    {
        return theApplication.GetDocManager()->GetTemplates().front()->GetDocuments();
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (CDocument* doc : Documents())
            titles.push_back(doc->GetTitle());
        return titles;
    }
    // Creation order keeps the list stable whichever window happens to be active.
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (QMdiSubWindow* sub : MainFrame()->GetMDIClient()->subWindowList(QMdiArea::CreationOrder))
            captions.push_back(sub->windowTitle().toStdString());
        return captions;
    }
    // The id of the menu resource now on the bar: IDR_VANTOR_DOCTYPE while a document is open,
    // IDR_MAINWND with none.
    UINT MenuShown() const { return MainFrame()->GetMenuBar()->GetMenuId(); }
    // Creates or truncates the file under Home() and returns its full path; the default empty
    // contents gives a 0-byte file.
    std::string File(const std::string& name, const std::string& contents = "")
    {
        const std::string path = Home() + "/" + name;
        std::ofstream(path) << contents;
        return path;
    }
    // Answers -1 when stat fails, as for a missing file, so absence is told apart from an empty
    // file of size 0.
    static long long SizeOf(const std::string& path)
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_size : -1;
    }
};

TEST_F(DocumentsTest, FileNewNumbersDocumentsAndNeverReusesANumber)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Vantor1"}));
    EXPECT_EQ(MainFrame()->GetWindowText(), "Vantor - Vantor1");
    EXPECT_EQ(MenuShown(), UINT(IDR_VANTOR_DOCTYPE));

    Send(ID_FILE_NEW);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Vantor1", "Vantor2"}));
    EXPECT_EQ(MainFrame()->GetWindowText(), "Vantor - Vantor2");

    // Two closes remove both documents, and the bar and the caption fall back to the main-window
    // menu and the bare application name.
    Send(ID_FILE_CLOSE);
    Send(ID_FILE_CLOSE);
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(MainFrame()->GetWindowText(), "Vantor");
    EXPECT_EQ(MenuShown(), UINT(IDR_MAINWND));

    // Opening a file between two File New commands leaves the numbering alone.
    dialogAnswers.push_back(File("notes.txt", "some text"));
    // The queued answer is taken by the Open dialog; an opened file is titled by its name and uses
    // no number, so the next File New gives Vantor3 because 1 and 2 have both been used.
    Send(ID_FILE_OPEN);
    Send(ID_FILE_NEW);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"notes.txt", "Vantor3"}));
}

TEST_F(DocumentsTest, SecondWindowNumbersCaptionsUntilItCloses)
{
    ASSERT_TRUE(Start());
    // A second window on the same document, so both captions take a ":n" suffix.
    Send(ID_WINDOW_NEW);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Vantor1:1", "Vantor1:2"}));
    EXPECT_EQ(MainFrame()->GetWindowText(), "Vantor - Vantor1") << "the frame title carries no window number";

    // Closing one of the two windows keeps the document and drops the suffix from the window that
    // is left.
    MainFrame()->MDIGetActive()->OnClose();
    Idle();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Vantor1"}));
    EXPECT_EQ(Documents().size(), 1u);

    // File Close on a document in two windows closes both.
    Send(ID_WINDOW_NEW);
    Send(ID_FILE_CLOSE);
    EXPECT_TRUE(Captions().empty());
    EXPECT_TRUE(Documents().empty());
}

TEST_F(DocumentsTest, WindowCommandsAreEnabledExactlyWhileADocumentWindowExists)
{
    ASSERT_TRUE(Start());
    for (UINT id : {ID_WINDOW_NEW, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE}) {
        SCOPED_TRACE(id);
        // The update runs along the main frame's command route, as for a menu, and ui records the
        // enabled state it is given.
        CCmdUI ui(id);
        std::vector<CCmdTarget*> route;
        MainFrame()->GetCommandRoute(route);
        AfxUpdateCommand(route, ui, true);
        EXPECT_EQ(ui.enabled(), true);
    }
    Send(ID_FILE_CLOSE);
    // Send answers false when the command is not carried out, and the empty messages show that no
    // error box was raised either.
    EXPECT_FALSE(Send(ID_WINDOW_NEW)) << "disabled without a document window";
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocumentsTest, OpeningAnOpenFileActivatesItsWindow)
{
    // An empty file, passed as the start argument, so the first document is titled "plan".
    const std::string path = File("plan");
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"plan"}));
    Send(ID_FILE_NEW);
    // Opening a path that is already open adds no document: the count stays 2 (plan and Vantor2),
    // plan's window becomes active, as the frame caption shows, and the path heads the recent file
    // list.
    ASSERT_NE(theApplication.OpenDocumentFile(path.c_str()), nullptr);
    Idle();
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_EQ(MainFrame()->GetWindowText(), "Vantor - plan");
    EXPECT_EQ((*theApplication.m_pRecentFileList)[0], path);
}

TEST_F(DocumentsTest, SaveAsProposesTheTitleAndWritesAnEmptyFile)
{
    ASSERT_TRUE(Start());
    // The file starts with contents, so a size of 0 afterwards shows that Save As truncated it.
    const std::string target = File("old", "old contents");
    dialogAnswers.push_back(target);
    Send(ID_FILE_SAVE_AS);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Save As");
    // The document has no path yet, so the dialog proposes its bare title.
    EXPECT_EQ(dialogs[0].proposed, "Vantor1");
    EXPECT_EQ(SizeOf(target), 0);
    // Once saved, the title becomes the file's name and the path is adopted.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"old"}));
    EXPECT_EQ(Documents().front()->GetPathName(), target);

    // Save goes straight to the file; once it is gone, Save asks again.
    std::ofstream(target) << "more";
    // With a path known, Save writes without a dialog: the count stays 1 and "more" is
    // overwritten, back to size 0.
    Send(ID_FILE_SAVE);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(SizeOf(target), 0);
    ::unlink(target.c_str());
    // The nullopt answer cancels; with the file gone, Save asks again and proposes the full old
    // path.
    dialogAnswers.push_back(std::nullopt);
    Send(ID_FILE_SAVE);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].proposed, target);
    EXPECT_EQ(SizeOf(target), -1) << "cancelled: nothing written";
}

// File Open used to start in the working directory whatever the user had
// opened or saved before.
TEST_F(DocumentsTest, FileOpenStartsInTheFolderOfTheDocumentLastOpenedOrSaved)
{
    // Two folders, so an open and a Save As can each point the next File Open to a different
    // place.
    std::filesystem::create_directories(Home() + "/a");
    std::filesystem::create_directories(Home() + "/b");
    const std::string inA = File("a/one.txt");
    // A trailing slash, since the proposed start folders are compared with one at the end.
    const std::string cwd = std::filesystem::current_path().string() + "/";
    ASSERT_TRUE(Start());
    // Each row: what happens, then where the next File Open starts.
    struct Row {
        const char* name;
        std::function<void()> act;
        std::string expected;
    };
    // The rows run in order and each builds on the state the one before it left; the last removes
    // folder a, so the start falls back to the working directory.
    const std::vector<Row> rows = {
        {"nothing yet", [] {}, cwd},
        {"opened through File Open",
         [&] {
             dialogAnswers.push_back(inA);
             Send(ID_FILE_OPEN);
         },
         Home() + "/a/"},
        {"saved through Save As",
         [&] {
             dialogAnswers.push_back(Home() + "/b/two.txt");
             Send(ID_FILE_SAVE_AS);
         },
         Home() + "/b/"},
        {"opened by path (command line, recent file)",
         [&] { ASSERT_NE(theApplication.OpenDocumentFile(inA.c_str()), nullptr); }, Home() + "/a/"},
        {"its folder removed since", [&] { std::filesystem::remove_all(Home() + "/a"); }, cwd},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        // Every probing File Open is cancelled, so it opens nothing and only records the folder it
        // proposed.
        dialogAnswers.push_back(std::nullopt);
        Send(ID_FILE_OPEN);
        ASSERT_FALSE(dialogs.empty());
        EXPECT_EQ(dialogs.back().kind, FileDialogKind::Open);
        EXPECT_EQ(dialogs.back().proposed, row.expected);
    }
}

TEST_F(DocumentsTest, FilesThatAreNotDocumentsGetTheirMessageAndNothingElse)
{
    ASSERT_TRUE(Start());
    const std::string dir = Home() + "/folder";
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    const std::string fifo = Home() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string dangling = Home() + "/dangling";
    ASSERT_EQ(::symlink((Home() + "/nowhere").c_str(), dangling.c_str()), 0);
    const std::string socketPath = Home() + "/sock";
    // Binding the socket creates a socket file at that path; the descriptor is closed once all
    // rows have run.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // snprintf cuts the path short if needed, so it fits in sun_path with its terminator.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct Row {
        const char* name;
        std::string path;
        std::string message;
    };
    // Paths that do not exist, including one whose parent is a regular file, are reported as not
    // found; paths that exist but are not regular files get the generic failure.
    const std::vector<Row> rows = {
        {"missing file", Home() + "/missing", Home() + "/missing was not found."},
        {"dangling link", dangling, dangling + " was not found."},
        {"directory", dir, "Failed to open document."},
        {"fifo: never waits for a writer", fifo, "Failed to open document."},
        {"socket", socketPath, "Failed to open document."},
        {"under a file", File("plain") + "/x", Home() + "/plain/x was not found."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.clear();
        // Each failure yields exactly one message and leaves the single Vantor1 document in place.
        EXPECT_EQ(theApplication.OpenDocumentFile(row.path.c_str()), nullptr);
        Idle();
        EXPECT_EQ(messages, (std::vector<std::string>{row.message}));
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Vantor1"}));
    }
    ::close(fd);
}

TEST_F(DocumentsTest, RefusedSavesKeepTheDocumentAndTheDisk)
{
    ASSERT_TRUE(Start());
    const std::string dir = Home() + "/folder";
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    const std::string fifo = Home() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Row {
        const char* name;
        std::string path;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"onto a directory", dir, "Failed to save document."},
        {"onto a fifo", fifo, "Failed to save document."},
        {"into a folder that is a file", File("plain") + "/x", Home() + "/plain/x was not found."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.clear();
        dialogAnswers.push_back(row.path);
        Send(ID_FILE_SAVE_AS);
        EXPECT_EQ(messages, (std::vector<std::string>{row.message}));
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Vantor1"}));
        // A refused save does not adopt the path, so the document still has none.
        EXPECT_TRUE(Documents().front()->GetPathName().empty());
    }
    // The fifo is still a fifo: the refused save did not replace it with a regular file.
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(DocumentsTest, StartingWithAFileThatCannotBeOpenedFails)
{
    // A start argument that cannot be opened makes Start fail, and no main window is left.
    EXPECT_FALSE(Start({Home() + "/missing"}));
    EXPECT_EQ(messages, (std::vector<std::string>{Home() + "/missing was not found."}));
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(DocumentsTest, RecentFileThatWasDeletedIsReportedAndLeavesTheList)
{
    // b is opened after a, so b heads the recent list with a second; once b is deleted, MRU entry
    // 1 names b, which is reported and removed, moving a up to [0] and leaving [1] empty.
    const std::string a = File("a"), b = File("b");
    ASSERT_TRUE(Start({a}));
    ASSERT_NE(theApplication.OpenDocumentFile(b.c_str()), nullptr);
    // Two closes, so neither file is open when the recent entry is chosen.
    Send(ID_FILE_CLOSE);
    Send(ID_FILE_CLOSE);
    ::unlink(b.c_str());
    Send(ID_FILE_MRU_FILE1);
    EXPECT_EQ(messages, (std::vector<std::string>{b + " was not found."}));
    EXPECT_EQ((*theApplication.m_pRecentFileList)[0], a);
    EXPECT_EQ((*theApplication.m_pRecentFileList)[1], "");
}

// Closing the active document window brought the oldest window forward (the
// client area's pick by creation order) instead of the one active before it.
TEST_F(DocumentsTest, ClosingTheActiveWindowBringsBackTheOneActiveBeforeIt)
{
    ASSERT_TRUE(Start());
    MainFrame()->GetWidget()->show();
    Send(ID_FILE_NEW);
    Send(ID_FILE_NEW);
    Send(ID_WINDOW_CASCADE);
    const auto active = [this]() -> std::string {
        CMDIChildWnd* child = MainFrame()->MDIGetActive();
        CDocument* doc = child ? child->GetActiveDocument() : nullptr;
        return doc ? doc->GetTitle() : "<none>";
    };
    // Matches by caption; a document shown in only one window has its plain title as the caption.
    const auto activate = [this](const std::string& title) {
        for (QMdiSubWindow* sub : MainFrame()->GetMDIClient()->subWindowList()) {
            if (sub->windowTitle().toStdString() == title)
                dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(sub))->ActivateFrame();
        }
        Idle();
    };
    // The key goes through the keyboard path, and Idle lets the posted close run.
    const auto ctrlF4 = [this] {
        PressKey(Qt::Key_F4, Qt::ControlModifier);
        Idle();
    };
    ASSERT_EQ(active(), "Vantor3");
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* active;
    };
    // Each close is one where the first window left, or the next one made
    // after the closed one, is not the one active before it.
    const std::vector<Step> steps = {
        {"File > Close on the newest of three", [&] { Send(ID_FILE_CLOSE); }, "Vantor2"},
        {"a new window", [&] { Send(ID_FILE_NEW); }, "Vantor4"},
        {"the oldest activated", [&] { activate("Vantor1"); }, "Vantor1"},
        {"Ctrl+F4 on the oldest", ctrlF4, "Vantor4"},
        {"another new window", [&] { Send(ID_FILE_NEW); }, "Vantor5"},
        {"the oldest activated again", [&] { activate("Vantor2"); }, "Vantor2"},
        {"File > Close on it", [&] { Send(ID_FILE_CLOSE); }, "Vantor5"},
        {"Ctrl+F4 on the newest", ctrlF4, "Vantor4"},
        {"File > Close on the last", [&] { Send(ID_FILE_CLOSE); }, "<none>"},
    };
    // Each expected title is the window that was active just before the closed one; for example,
    // closing Vantor1 returns to Vantor4, which was active before Vantor1 was brought forward.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(active(), step.active);
    }
}

// The document window's system menu was Qt's own: "Stay on Top", "Close
// Ctrl+W", Ctrl+W closing the window, and no prompts but for a few items.
class SystemMenuTest : public DocumentsTest {
protected:
    // Two documents, with sub and menu taken from the active Vantor2 window; an assertion failing
    // here ends the test before its body runs.
    void SetUp() override
    {
        DocumentsTest::SetUp();
        ASSERT_TRUE(Start());
        MainFrame()->GetWidget()->show();
        Send(ID_FILE_NEW);
        ASSERT_EQ(Titles(), (std::vector<std::string>{"Vantor1", "Vantor2"}));
        sub = MainFrame()->MDIGetActive()->GetSubWindow();
        menu = sub->systemMenu();
        ASSERT_NE(menu, nullptr);
    }
    // Only visible actions count, so items the menu keeps hidden are skipped; separators are kept.
    std::vector<QAction*> Items() const
    {
        std::vector<QAction*> items;
        for (QAction* action : menu->actions()) {
            if (action->isVisible())
                items.push_back(action);
        }
        return items;
    }
    // Matches on the command id that CMenu attaches to each item, and answers null when no item
    // carries it.
    QAction* Item(UINT command) const
    {
        for (QAction* action : Items()) {
            if (!action->isSeparator() && CMenu::CommandOf(action) == command)
                return action;
        }
        return nullptr;
    }
    // Pane 0's text, or a marker string when no status bar is found.
    std::string MessagePane() const
    {
        auto* bar = dynamic_cast<CStatusBar*>(MainFrame()->GetControlBar(AFX_IDW_STATUS_BAR));
        return bar ? bar->GetPaneText(0) : "<no status bar>";
    }

    int Windows() const { return int(MainFrame()->GetMDIClient()->subWindowList().size()); }

    // Both point to the window that was active at setup; EachItemDoesWhatItSays reassigns them
    // after it switches windows.
    QMdiSubWindow* sub = nullptr;
    QMenu* menu = nullptr;
};

TEST_F(SystemMenuTest, HoldsTheDocumentWindowsItemsAndNoCtrlW)
{
    // Ctrl+W is no key of Vantor's: the window stays.
    PressKey(Qt::Key_W, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(Titles().size(), 2u);
    EXPECT_TRUE(messages.empty());

    // Nine entries in menu order: the text after a tab names the key, and an empty string marks a
    // separator.
    const std::vector<std::string> texts = {
        "&Restore\tCtrl+F5",   "&Move\tCtrl+F7",
        "&Size\tCtrl+F8",      "Mi&nimize\tCtrl+F9",
        "Ma&ximize\tCtrl+F10", "",
        "&Close\tCtrl+F4",     "",
        "Nex&t\tCtrl+F6",
    };
    const std::vector<QAction*> items = Items();
    ASSERT_EQ(items.size(), texts.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(items[i]->isSeparator(), texts[i].empty());
        EXPECT_EQ(CMenu::GetItemText(items[i]), texts[i]);
        EXPECT_FALSE(items[i]->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W))) << "Qt's own Close key";
    }
}

TEST_F(SystemMenuTest, ItemsAreEnabledAsTheWindowsStateAllows)
{
    struct Row {
        const char* name;
        std::function<void()> show;
        bool restore, move, size, minimize, maximize;
    };
    // The first five ids below are compared with the row's flags in field order; for example, a
    // maximised window enables Restore and Minimize only.
    const std::vector<Row> rows = {
        {"normal", [this] { sub->showNormal(); }, false, true, true, true, true},
        {"maximised", [this] { sub->showMaximized(); }, true, false, false, true, false},
        {"minimised from maximised", [this] { sub->showMinimized(); }, true, true, false, false, true},
        {"restored", [this] { sub->showNormal(); }, false, true, true, true, true},
        {"minimised from normal", [this] { sub->showMinimized(); }, true, true, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.show();
        Idle();
        // Emitting aboutToShow runs the state update that opening the menu would run.
        emit menu->aboutToShow();
        EXPECT_EQ(Item(0xF120)->isEnabled(), row.restore);
        EXPECT_EQ(Item(0xF010)->isEnabled(), row.move);
        EXPECT_EQ(Item(0xF000)->isEnabled(), row.size);
        EXPECT_EQ(Item(0xF020)->isEnabled(), row.minimize);
        EXPECT_EQ(Item(0xF030)->isEnabled(), row.maximize);
        // These two must stay enabled in every state.
        EXPECT_TRUE(Item(0xF060)->isEnabled());
        EXPECT_TRUE(Item(0xF040)->isEnabled());
    }
}

TEST_F(SystemMenuTest, HighlightedItemsShowTheirPrompts)
{
    // Opens at the sub-window's top-left corner, and waits until it is shown so the key clicks
    // reach it.
    menu->popup(sub->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // From the top with the keys: the grayed Restore takes the highlight too.
    const std::vector<std::string> prompts = {
        "Restore the window to normal size",
        "Change the window position",
        "Change the window size",
        "Reduce the window to an icon",
        "Enlarge the window to full size",
        "Close the active window and prompts to save the documents",
        "Switch to the next document window",
    };
    // Each Down moves the highlight to the next item, skipping separators; the pane is polled for
    // up to 2 seconds because its text may change only after events are processed.
    for (const std::string& prompt : prompts) {
        SCOPED_TRACE(prompt);
        QTest::keyClick(menu, Qt::Key_Down);
        EXPECT_TRUE(QTest::qWaitFor([&] { return MessagePane() == prompt; }, 2000))
            << "the pane reads " << MessagePane();
    }
    // Escape closes the menu, and the pane goes back to "Ready".
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return MessagePane() == "Ready"; }, 2000));
}

TEST_F(SystemMenuTest, EachItemDoesWhatItSays)
{
    // aboutToShow runs first, so the items' enabled states are current when one is triggered.
    const auto choose = [this](UINT command) {
        QAction* item = Item(command);
        ASSERT_NE(item, nullptr);
        emit menu->aboutToShow();
        item->trigger();
        Idle();
    };
    choose(0xF030);
    EXPECT_TRUE(sub->isMaximized());
    choose(0xF120);
    EXPECT_FALSE(sub->isMaximized());
    choose(0xF020);
    EXPECT_TRUE(sub->isMinimized());
    choose(0xF120);
    EXPECT_FALSE(sub->isMinimized());

    // Move and Size follow the arrow keys until Enter.
    const QRect before = sub->geometry();
    // Move takes the keyboard: the arrows shift the window and Return commits, leaving its size
    // unchanged.
    choose(0xF010);
    QTest::keyClick(sub, Qt::Key_Right);
    QTest::keyClick(sub, Qt::Key_Down);
    QTest::keyClick(sub, Qt::Key_Return);
    EXPECT_GT(sub->x(), before.x());
    EXPECT_GT(sub->y(), before.y());
    EXPECT_EQ(sub->size(), before.size());
    const QRect moved = sub->geometry();
    // Size with Left shrinks the width while the top-left corner stays put.
    choose(0xF000);
    QTest::keyClick(sub, Qt::Key_Left);
    QTest::keyClick(sub, Qt::Key_Return);
    EXPECT_EQ(sub->pos(), moved.topLeft());
    EXPECT_LT(sub->width(), moved.width());

    // Switching to the next window makes Vantor1 active; sub and menu are refreshed from it before
    // its close item is chosen, which leaves only Vantor2.
    choose(0xF040);
    EXPECT_EQ(MainFrame()->MDIGetActive()->GetActiveDocument()->GetTitle(), "Vantor1");
    sub = MainFrame()->MDIGetActive()->GetSubWindow();
    menu = sub->systemMenu();
    choose(0xF060);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Vantor2"}));
    EXPECT_EQ(MainFrame()->MDIGetActive()->GetActiveDocument()->GetTitle(), "Vantor2");
}

// Ctrl+F5, F7, F8, F9 and F10 did nothing: the system menu could be reached
// only with the mouse. They go through the main window, as a user's keys do,
// and are held to what the window's state allows, as the items are.
TEST_F(SystemMenuTest, KeysDoWhatTheirItemsDo)
{
    // A known geometry, so the final restore can be compared exactly.
    sub->setGeometry(40, 30, 400, 300);
    Idle();
    const auto state = [this] {
        return sub->isMinimized() ? "minimised" : sub->isMaximized() ? "maximised" : "normal";
    };
    struct Row {
        const char* name;
        Qt::Key key;
        const char* state;
    };
    // Repeating a key in a state that does not allow it leaves the state as it is.
    const std::vector<Row> rows = {
        {"Ctrl+F10 maximises", Qt::Key_F10, "maximised"},
        {"Ctrl+F9 minimises", Qt::Key_F9, "minimised"},
        {"Ctrl+F9 again: an icon stays one", Qt::Key_F9, "minimised"},
        {"Ctrl+F5 restores the icon", Qt::Key_F5, "normal"},
        {"Ctrl+F5 again: a normal window stays so", Qt::Key_F5, "normal"},
        {"Ctrl+F10 maximises again", Qt::Key_F10, "maximised"},
        {"Ctrl+F5 restores the maximised window", Qt::Key_F5, "normal"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PressKey(row.key, Qt::ControlModifier);
        Idle();
        EXPECT_STREQ(state(), row.state);
    }
    EXPECT_EQ(sub->geometry(), QRect(40, 30, 400, 300)) << "restored where it was";

    // Ctrl+F7 moves and Ctrl+F8 sizes an outline with the arrow keys, 16
    // pixels a step or 1 with Ctrl; Enter puts the window there, Esc leaves it.
    struct Move {
        const char* name;
        Qt::Key command;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        QRect expected;
    };
    const auto plain = Qt::KeyboardModifiers(Qt::NoModifier);
    // Worked example: from (40, 30), two Rights at 16 give x 72 and one Down gives y 46; Ctrl
    // steps of 1 then give (71, 45); Esc keeps that place, and Ctrl+N opens no window; sizing Left
    // gives 400 - 16 = 384 and two Ups give 300 - 32 = 268, the corner fixed.
    const std::vector<Move> moves = {
        {"Ctrl+F7, Right Right Down, Enter",
         Qt::Key_F7,
         {{Qt::Key_Right, plain}, {Qt::Key_Right, plain}, {Qt::Key_Down, plain}, {Qt::Key_Return, plain}},
         {72, 46, 400, 300}},
        {"Ctrl+F7, Ctrl+Left Ctrl+Up, Enter",
         Qt::Key_F7,
         {{Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Up, Qt::ControlModifier}, {Qt::Key_Return, plain}},
         {71, 45, 400, 300}},
        {"Ctrl+F7, Left, Ctrl+N (taken by the move), Esc",
         Qt::Key_F7,
         {{Qt::Key_Left, plain}, {Qt::Key_N, Qt::ControlModifier}, {Qt::Key_Escape, plain}},
         {71, 45, 400, 300}},
        {"Ctrl+F8, Left Up Up, Enter",
         Qt::Key_F8,
         {{Qt::Key_Left, plain}, {Qt::Key_Up, plain}, {Qt::Key_Up, plain}, {Qt::Key_Return, plain}},
         {71, 45, 384, 268}},
        {"Ctrl+F8, Right, Esc", Qt::Key_F8, {{Qt::Key_Right, plain}, {Qt::Key_Escape, plain}}, {71, 45, 384, 268}},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        // The command key starts the move or the size; sub holds the keyboard grab until Enter or
        // Esc ends it.
        PressKey(move.command, Qt::ControlModifier);
        Idle();
        ASSERT_EQ(QWidget::keyboardGrabber(), sub) << "no move under way";
        for (const auto& [key, mods] : move.keys)
            PressKey(key, mods);
        Idle();
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        EXPECT_EQ(sub->geometry(), move.expected);
        EXPECT_EQ(Windows(), 2) << "a key of the move reached the accelerators";
    }
    EXPECT_EQ(QApplication::focusWidget(), MainFrame()->MDIGetActive()->GetActiveView()->GetWidget())
        << "the keyboard goes back to the pane";

    // Sizing waits for a normal window, as the item does.
    sub->showMaximized();
    Idle();
    // Ctrl+F8 on a maximised window starts nothing, so there is no grab.
    PressKey(Qt::Key_F8, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

// Alt+Minus opens the active document window's system menu, which only a
// click on the window's icon opened, with the keyboard's highlight on Restore.
TEST_F(SystemMenuTest, AltMinusOpensItWithTheFirstItemHighlighted)
{
    // The highlight lands on Restore even though Restore is grayed for a normal window.
    PressKey(Qt::Key_Minus, Qt::AltModifier);
    Idle();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activePopupWidget() == menu; }, 2000));
    EXPECT_EQ(menu->activeAction(), Item(0xF120));
    EXPECT_TRUE(QTest::qWaitFor([this] { return MessagePane() == "Restore the window to normal size"; }, 2000))
        << "the pane reads " << MessagePane();
    // Down then Return chooses Move, the second item, which takes the keyboard; Escape then ends
    // it.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    Idle();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(QWidget::keyboardGrabber(), sub) << "Move chosen with the keys";
    PressKey(Qt::Key_Escape);
    Idle();
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

// The toolbar's Save button used to stay grayed for good once it had been
// disabled (the last document window closed, or a start without a document):
// a command with a handler but no update handler was left as it was instead of
// being enabled, so later documents showed it grayed and clicks did nothing.
TEST_F(DocumentsTest, SaveButtonIsEnabledAgainForTheNextDocument)
{
    // The "-dde" row starts with no document at all.
    struct Row {
        const char* name;
        std::vector<std::string> args;
    };
    const std::vector<Row> rows = {
        {"after the last document window closed", {}},
        {"after a start without a document", {"-dde"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Start(row.args));
        MainFrame()->GetWidget()->show();
        auto* toolBar = dynamic_cast<CToolBar*>(MainFrame()->GetControlBar(AFX_IDW_TOOLBAR));
        ASSERT_NE(toolBar, nullptr);
        const int save = toolBar->CommandToIndex(ID_FILE_SAVE);
        // Closes only when a document exists; the "-dde" start has none.
        if (!Documents().empty())
            Send(ID_FILE_CLOSE);
        Idle();
        ASSERT_TRUE(Documents().empty());
        EXPECT_FALSE(toolBar->IsButtonEnabled(save)) << "no document: nobody handles Save";

        Send(ID_FILE_NEW);
        ASSERT_EQ(Documents().size(), 1u);
        EXPECT_TRUE(toolBar->IsButtonEnabled(save));

        // A click saves the new document: it has no file yet, so Save As asks for one.
        dialogs.clear();
        dialogAnswers.push_back(std::nullopt);
        // Clicks the centre of the button's rectangle on the child widget found there, with the
        // point mapped into that widget's coordinates.
        CRect r;
        toolBar->GetItemRect(save, &r);
        const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QWidget* strip = toolBar->GetWidget()->childAt(centre);
        ASSERT_NE(strip, nullptr);
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->mapFrom(toolBar->GetWidget(), centre));
        Idle();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].title, "Save As");
        // The new document has no path, so its title is proposed.
        EXPECT_EQ(dialogs[0].proposed, Documents().front()->GetTitle());
        // Exit, so the next row's Start begins from a fresh application.
        Exit();
    }
}

// Items the menu gains while open (recent files, the window list) used to
// lose their connection as the menu let go of the item it replaced.
TEST_F(DocumentsTest, ChoosingARecentFileFromTheMenuOpensIt)
{
    const std::string a = File("a");
    ASSERT_TRUE(Start({a}));
    Send(ID_FILE_CLOSE);
    // The first popup is File; emitting aboutToShow adds the recent entries, and the first of them
    // starts with "&1 ".
    QMenu* file = MainFrame()->GetMenuBar()->Popups().front();
    emit file->aboutToShow();
    QAction* recent = nullptr;
    for (QAction* item : file->actions()) {
        if (item->text().startsWith("&1 "))
            recent = item;
    }
    ASSERT_NE(recent, nullptr);
    // Triggering the item added while the menu was open must still open the file.
    recent->trigger();
    Idle();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"a"}));
}

}  // namespace
