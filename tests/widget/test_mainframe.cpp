// The main window as a user meets it: its title, the menu bar's items and
// their states, the prompts, the keys, and the about box.
#include "appfixture.h"
#include "platform/bars/statusbar.h"
#include "platform/bars/toolbar.h"
#include "platform/core/cmdroute.h"
#include "platform/core/resourceset.h"
#include "platform/dialogs/dialog.h"
#include "platform/menus/menu.h"
#include "platform/menus/menustyle.h"
#include "platform/windows/controlbar.h"
#include "platform/windows/mdichildwnd.h"
#include "resources/resource.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <map>

namespace {

class MainFrameTest : public VantorAppTest {
protected:
    // Opens every popup of the bar as a user would and reads each item's state.
    struct ItemState {
        bool enabled;
        bool checked;
    };
    std::map<std::string, ItemState> MenuStates()
    {
        std::map<std::string, ItemState> states;
        CMenu* menu = MainFrame()->GetMenuBar();
        for (QMenu* popup : menu->Popups()) {
            emit popup->aboutToShow();
            for (QAction* item : popup->actions()) {
                if (!item->isSeparator())
                    states[CMenu::GetItemText(item)] = {item->isEnabled(), item->isChecked()};
            }
        }
        return states;
    }
    std::string MessagePane()
    {
        auto* bar = dynamic_cast<CStatusBar*>(MainFrame()->GetControlBar(AFX_IDW_STATUS_BAR));
        return bar ? bar->GetPaneText(0) : "<no status bar>";
    }
    // Waits for the message pane to read `text`; false if it never does.
    bool PaneReads(const std::string& text)
    {
        return QTest::qWaitFor([&] { return MessagePane() == text; }, 2000);
    }
    // The started program's main window shown and active, as a user finds
    // it; its menu bar, or null when it could not be made active.
    QMenuBar* ShowActiveMainWindow()
    {
        QWidget* main = MainFrame()->GetWidget();
        main->show();
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main))
            return nullptr;
        Idle();
        return qobject_cast<QMainWindow*>(main)->menuBar();
    }
    // The popup of the bar titled `title`.
    QMenu* BarPopup(const QString& title)
    {
        for (QMenu* popup : MainFrame()->GetMenuBar()->Popups()) {
            if (popup->title() == title)
                return popup;
        }
        return nullptr;
    }
    static QAction* ItemOf(QMenu* popup, UINT id)
    {
        for (QAction* item : popup->actions()) {
            if (!item->isSeparator() && CMenu::CommandOf(item) == id)
                return item;
        }
        return nullptr;
    }
};

TEST_F(MainFrameTest, TitleNamesTheActiveDocumentUnlessItsWindowIsMaximised)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(MainFrame()->GetWindowText(), "Vantor - Vantor1");
    MainFrame()->MDIGetActive()->GetSubWindow()->showMaximized();
    Idle();
    EXPECT_EQ(MainFrame()->GetTitle(), "Vantor");
    MainFrame()->MDIGetActive()->GetSubWindow()->showNormal();
    Idle();
    EXPECT_EQ(MainFrame()->GetWindowText(), "Vantor - Vantor1");
    Send(ID_FILE_CLOSE);
    EXPECT_EQ(MainFrame()->GetWindowText(), "Vantor");
}

TEST_F(MainFrameTest, MenuItemsTakeTheirStateFromTheUpdateHandlers)
{
    ASSERT_TRUE(Start());
    std::map<std::string, ItemState> states = MenuStates();
    struct Row {
        const char* item;
        bool enabled;
    };
    const std::vector<Row> withDocument = {
        {"&New\tCtrl+N", true},   {"&Open...\tCtrl+O", true}, {"&Close", true},          {"&Save\tCtrl+S", true},
        {"Save &As...", true},    {"Recent File", false},     {"E&xit", true},           {"&Undo\tCtrl+Z", false},
        {"Cu&t\tCtrl+X", false},  {"&Copy\tCtrl+C", false},   {"&Paste\tCtrl+V", false}, {"&Toolbar", true},
        {"&Status Bar", true},    {"&New Window", true},      {"&Cascade", true},        {"&Tile", true},
        {"&Arrange Icons", true}, {"&About Vantor...", true},
    };
    for (const Row& row : withDocument) {
        SCOPED_TRACE(row.item);
        ASSERT_EQ(states.count(row.item), 1u);
        EXPECT_EQ(states[row.item].enabled, row.enabled);
    }
    EXPECT_TRUE(states["&Toolbar"].checked);
    EXPECT_TRUE(states["&Status Bar"].checked);

    Send(ID_FILE_CLOSE);
    states = MenuStates();
    EXPECT_EQ(states.size(), 7u) << "menu 128: New, Open, Recent File, Exit, Toolbar, Status Bar, About";
    EXPECT_FALSE(states["Recent File"].enabled);
    EXPECT_TRUE(states["&New\tCtrl+N"].enabled);
    EXPECT_EQ(states.count("&Save\tCtrl+S"), 0u);
}

TEST_F(MainFrameTest, BarTogglesHideAndShowTheBarsWithTheirCheckMark)
{
    ASSERT_TRUE(Start());
    MainFrame()->GetWidget()->show();
    CControlBar* toolbar = MainFrame()->GetControlBar(AFX_IDW_TOOLBAR);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->IsVisible());
    Send(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(toolbar->IsVisible());
    EXPECT_FALSE(MenuStates()["&Toolbar"].checked);
    Send(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(toolbar->IsVisible());
    EXPECT_TRUE(MenuStates()["&Toolbar"].checked);

    CControlBar* status = MainFrame()->GetControlBar(AFX_IDW_STATUS_BAR);
    Send(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(status->IsVisible());
    EXPECT_FALSE(MenuStates()["&Status Bar"].checked);
}

// Checkable items showed an empty box when unchecked and a ticked box when
// checked. A checked item shows a check mark and an unchecked one nothing.
TEST(MenuStyle, CheckedItemsShowACheckMarkAndUncheckedOnesNothing)
{
    QMenu menu;
    menu.setStyle(AfxMenuStyle());
    // Three items of one text, away from the menu's frame: only the mark's
    // column can tell them apart.
    menu.addAction(QStringLiteral("Above"));
    QAction* plain = menu.addAction(QStringLiteral("&Same"));
    QAction* unchecked = menu.addAction(QStringLiteral("&Same"));
    QAction* checked = menu.addAction(QStringLiteral("&Same"));
    menu.addAction(QStringLiteral("Below"));
    unchecked->setCheckable(true);
    checked->setCheckable(true);
    checked->setChecked(true);
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QImage image = menu.grab().toImage();
    const QSize row = menu.actionGeometry(plain).size();
    ASSERT_EQ(menu.actionGeometry(checked).size(), row);
    const auto pixel = [&](QAction* item, int x, int y) {
        return image.pixel(menu.actionGeometry(item).topLeft() + QPoint(x, y));
    };

    // Unchecked: the row is the plain item's, pixel for pixel.
    int differing = 0;
    for (int y = 0; y < row.height(); ++y) {
        for (int x = 0; x < row.width(); ++x)
            differing += pixel(unchecked, x, y) != pixel(plain, x, y);
    }
    EXPECT_EQ(differing, 0) << "the unchecked item shows something";

    // Checked: a mark left of the text, and not a box: no edge of the
    // changed area is drawn along more than half its length.
    QRect mark;
    int textStart = row.width();  // the first column that is not one colour top to bottom
    for (int x = 0; x < row.width(); ++x) {
        for (int y = 0; y < row.height(); ++y) {
            if (pixel(checked, x, y) != pixel(plain, x, y))
                mark |= QRect(x, y, 1, 1);
            if (pixel(plain, x, y) != pixel(plain, x, 0))
                textStart = std::min(textStart, x);
        }
    }
    ASSERT_FALSE(mark.isEmpty()) << "the checked item shows no mark";
    EXPECT_LT(mark.right(), textStart) << "the mark runs into the text";
    const auto changedAlong = [&](QPoint from, QPoint step, int length) {
        int changed = 0;
        for (int i = 0; i < length; ++i) {
            const QPoint at = from + step * i;
            changed += pixel(checked, at.x(), at.y()) != pixel(plain, at.x(), at.y());
        }
        return changed;
    };
    EXPECT_LE(changedAlong(mark.topLeft(), {1, 0}, mark.width()), mark.width() / 2) << "a box's top edge";
    EXPECT_LE(changedAlong(mark.bottomLeft(), {1, 0}, mark.width()), mark.width() / 2) << "a box's bottom edge";
    EXPECT_LE(changedAlong(mark.topLeft(), {0, 1}, mark.height()), mark.height() / 2) << "a box's left edge";
    EXPECT_LE(changedAlong(mark.topRight(), {0, 1}, mark.height()), mark.height() / 2) << "a box's right edge";
    menu.hide();
}

TEST_F(MainFrameTest, HighlightedItemsShowTheirPromptAndClosingBringsBackReady)
{
    ASSERT_TRUE(Start());
    Idle();
    EXPECT_EQ(MessagePane(), "Ready");
    struct Row {
        const char* name;
        UINT id;
        const char* prompt;
    };
    const std::vector<Row> rows = {
        {"command prompt stops at the newline", ID_FILE_NEW, "Create a new document"},
        {"prompt without a tip", ID_SHOW_XVIEW, "Show the X View"},
        {"command without a string", ID_FILE_PRINT, ""},
        {"separator or popup title", 0, ""},
        {"system Close", 0xF060, "Close the active window and prompts to save the documents"},
        {"system Restore", 0xF120, "Restore the window to normal size"},
        {"window list", AFX_IDM_FIRST_MDICHILD + 1, "Activate this window"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MainFrame()->OnMenuSelect(row.id);
        EXPECT_EQ(MessagePane(), row.prompt);
    }
    MainFrame()->OnMenuClosed();
    EXPECT_EQ(MessagePane(), "Ready");
}

// While a menu was open the pane showed "Ready" with nothing highlighted and
// kept the previous prompt over a separator; grayed items could not take the
// highlight at all, so their prompts never showed.
TEST_F(MainFrameTest, MessagePaneFollowsTheHighlightWhileAMenuIsOpen)
{
    ASSERT_TRUE(Start());
    MainFrame()->GetWidget()->show();
    Idle();
    ASSERT_EQ(MessagePane(), "Ready");
    QMenu* file = BarPopup("&File");
    ASSERT_NE(file, nullptr);
    QAction* separator = nullptr;
    for (QAction* item : file->actions()) {
        if (item->isSeparator() && !separator)
            separator = item;
    }
    ASSERT_NE(separator, nullptr);
    ASSERT_NE(ItemOf(file, ID_FILE_MRU_FILE1), nullptr);
    ASSERT_FALSE(ItemOf(file, ID_FILE_MRU_FILE1)->isEnabled());

    file->popup(MainFrame()->GetWidget()->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    EXPECT_TRUE(PaneReads("")) << "open, nothing highlighted: " << MessagePane();

    const auto pointAt = [file](QAction* item) {
        // Far off first: the menu takes no pointer move near where it opened.
        QTest::mouseMove(file, QPoint(file->width() / 2, file->height() + 40));
        QTest::mouseMove(file, file->actionGeometry(item).center());
    };
    const auto key = [file](Qt::Key k) { QTest::keyClick(file, k); };
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* pane;
    };
    const std::vector<Step> steps = {
        {"pointer on New", [&] { pointAt(ItemOf(file, ID_FILE_NEW)); }, "Create a new document"},
        {"pointer on a separator", [&] { pointAt(separator); }, ""},
        {"pointer on the grayed Recent File", [&] { pointAt(ItemOf(file, ID_FILE_MRU_FILE1)); }, "Open this document"},
        {"pointer off the menu", [&] { QTest::mouseMove(file, QPoint(file->width() + 40, 5)); }, ""},
        {"keys: Up from nothing to Exit", [&] { key(Qt::Key_Up); }, "Quit the application; prompts to save documents"},
        {"keys: Up onto the grayed Recent File", [&] { key(Qt::Key_Up); }, "Open this document"},
        {"keys: Up over the separator to Save As", [&] { key(Qt::Key_Up); },
         "Save the active document with a new name"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_TRUE(PaneReads(step.pane)) << "the pane reads " << MessagePane();
    }

    // Enter on a grayed item carries nothing out: the menu stays open.
    key(Qt::Key_Down);
    ASSERT_TRUE(PaneReads("Open this document"));
    key(Qt::Key_Return);
    Idle();
    EXPECT_TRUE(file->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(file->isVisible());
    EXPECT_TRUE(PaneReads("Ready"));

    // A popup of grayed items only: the first takes the highlight from the keys.
    QMenu* edit = BarPopup("&Edit");
    ASSERT_NE(edit, nullptr);
    edit->popup(MainFrame()->GetWidget()->mapToGlobal(QPoint(60, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    EXPECT_TRUE(PaneReads(""));
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_TRUE(PaneReads("Undo the last action")) << "the pane reads " << MessagePane();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_TRUE(PaneReads("Cut the selection and put it on the Clipboard")) << "the pane reads " << MessagePane();
    edit->hide();
    EXPECT_TRUE(PaneReads("Ready"));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MainFrameTest, KeysRunTheirCommandsOnlyWhileEnabled)
{
    ASSERT_TRUE(Start());
    MainFrame()->GetWidget()->show();
    Idle();
    PressKey(Qt::Key_N, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(MainFrame()->GetMDIClient()->subWindowList().size(), 2);
    EXPECT_EQ(MainFrame()->GetWindowText(), "Vantor - Vantor2");

    // Disabled commands: their keys do nothing, and nothing complains.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    PressKey(Qt::Key_Insert, Qt::ShiftModifier);
    Idle();
    EXPECT_TRUE(messages.empty());

    // The standard document-window keys: Ctrl+F4 closes the active one.
    PressKey(Qt::Key_F4, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(MainFrame()->GetMDIClient()->subWindowList().size(), 1);
}

// F10 did nothing. It gives the menu bar the keyboard as Alt alone does, with
// or without a document window: the first title highlighted and no menu open;
// Down or Enter opens that menu, Esc (or F10 again) gives the keyboard back.
TEST_F(MainFrameTest, F10GivesTheMenuBarTheKeyboard)
{
    ASSERT_TRUE(Start());
    QMenuBar* bar = ShowActiveMainWindow();
    ASSERT_NE(bar, nullptr);
    const auto press = [this](Qt::Key key) {
        PressKey(key);
        Idle();
    };
    struct Row {
        const char* name;
        std::function<void()> before;
        Qt::Key opener;
        Qt::Key leaver;
    };
    const std::vector<Row> rows = {
        {"with a document window, Down opens, Esc leaves", [] {}, Qt::Key_Down, Qt::Key_Escape},
        {"with a document window, Enter opens, F10 leaves", [] {}, Qt::Key_Return, Qt::Key_F10},
        {"without one", [this] { Send(ID_FILE_CLOSE); }, Qt::Key_Down, Qt::Key_Escape},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.before();
        QWidget* focus = QApplication::focusWidget();  // none without a document window
        ASSERT_NE(focus, bar);

        ASSERT_FALSE(bar->actions().isEmpty());
        const QRect first = bar->actionGeometry(bar->actions().constFirst());
        const QImage before = bar->grab(first).toImage();
        press(Qt::Key_F10);
        EXPECT_EQ(QApplication::focusWidget(), bar);
        EXPECT_EQ(bar->activeAction(), bar->actions().constFirst());
        EXPECT_NE(bar->grab(first).toImage(), before) << "the first title shows no highlight";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opens";

        press(row.opener);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        EXPECT_EQ(QApplication::activePopupWidget(), BarPopup("&File"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        Idle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), bar) << "closing the menu leaves the bar with the keyboard";

        press(row.leaver);
        EXPECT_EQ(bar->activeAction(), nullptr);
        // (With no focus widget to go back to, the bar keeps the focus
        // unhighlighted, as after Alt.)
        if (focus) {
            EXPECT_EQ(QApplication::focusWidget(), focus) << "the keyboard goes back where it was";
        }
    }
    EXPECT_TRUE(messages.empty());
}

// F10 went the way of a command, run once the key's event had returned: keys
// typed right after it and already queued went to the pane, not to the bar.
TEST_F(MainFrameTest, KeysTypedRightAfterF10AreTheMenuBars)
{
    ASSERT_TRUE(Start());
    QMenuBar* bar = ShowActiveMainWindow();
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->actions().size(), 2);

    // Queued as the window system queues keys typed quickly: all four reach
    // the window before anything posted meanwhile runs.
    QWindow* window = MainFrame()->GetWidget()->windowHandle();
    for (Qt::Key key : {Qt::Key_F10, Qt::Key_Right}) {
        QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier);
        QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier);
    }
    Idle();
    EXPECT_EQ(QApplication::focusWidget(), bar);
    EXPECT_EQ(bar->activeAction(), bar->actions().at(1)) << "Right did not reach the bar";
    PressKey(Qt::Key_Escape);
    Idle();
    EXPECT_EQ(bar->activeAction(), nullptr);
}

// The floating palette belongs to the main window. Keys that reached it went
// nowhere, for it was a window of its own without the key filter: once it had
// the keyboard (a click on it under X11; on Wayland the compositor keeps
// giving it the keyboard) the commands' keys did nothing until the bar was
// docked again. A box opened meanwhile was the palette's.
TEST_F(MainFrameTest, TheFloatingPaletteServesTheMainWindowsKeysAndBoxes)
{
    ASSERT_TRUE(Start());
    MainFrame()->GetWidget()->show();
    Idle();
    auto* toolBar = dynamic_cast<CToolBar*>(MainFrame()->GetControlBar(AFX_IDW_TOOLBAR));
    ASSERT_NE(toolBar, nullptr);
    toolBar->FloatAt({100, 100});
    Idle();
    QWidget* palette = toolBar->GetWidget();
    ASSERT_TRUE(palette->isWindow() && palette->isVisible());
    // Where the window system lets it refuse the keyboard (X11), it does.
    EXPECT_TRUE(palette->windowFlags() & Qt::WindowDoesNotAcceptFocus);

    // Where it gets the keyboard all the same.
    QTest::keyClick(palette->windowHandle(), Qt::Key_N, Qt::ControlModifier);
    Idle();
    EXPECT_EQ(MainFrame()->GetWindowText(), "Vantor - Vantor2");

    QApplication::setActiveWindow(palette);
    AfxSetMessageBoxHandler({});
    const QWidget* owner = nullptr;
    QTimer::singleShot(0, [&owner] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            owner = box->parentWidget();
            box->reject();
        }
    });
    AfxMessageBox(MainFrame(), "Vantor2 was not found.");
    EXPECT_EQ(owner, MainFrame()->GetWidget());
}

// Runs `act` on the about box once it is up, then returns DoModal's result.
int RunAboutBox(const std::function<void(QWidget*)>& act)
{
    QTimer::singleShot(0, [act] {
        QWidget* box = QApplication::activeModalWidget();
        if (box)
            act(box);
    });
    CDialog dialog(IDD_ABOUT_BOX, AfxGetMainWnd());
    return dialog.DoModal();
}

TEST_F(MainFrameTest, AboutBoxShowsItsTemplateAndEndsFourWays)
{
    ASSERT_TRUE(Start());
    MainFrame()->GetWidget()->show();
    Idle();

    bool laidOut = false;
    EXPECT_EQ(RunAboutBox([&](QWidget* box) {
                  EXPECT_EQ(box->windowTitle(), "About Vantor");
                  QStringList texts;
                  for (QLabel* label : box->findChildren<QLabel*>())
                      texts << label->text();
                  EXPECT_TRUE(texts.contains("Vantor Version 1.0"));
                  auto* ok = box->findChild<QPushButton*>();
                  ASSERT_NE(ok, nullptr);
                  EXPECT_TRUE(ok->isDefault());
                  EXPECT_TRUE(QTest::qWaitFor([ok] { return QApplication::focusWidget() == ok; }, 2000))
                      << "the focus is on OK";
                  laidOut = true;
                  QTest::keyClick(box, Qt::Key_Return);
              }),
              IDOK);
    EXPECT_TRUE(laidOut);
    EXPECT_EQ(RunAboutBox([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }), IDCANCEL);
    EXPECT_EQ(RunAboutBox([](QWidget* box) { QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton); }),
              IDOK);
    EXPECT_EQ(RunAboutBox([](QWidget* box) { box->close(); }), IDCANCEL);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainFrameTest, MissingResourcesFailQuietly)
{
    // A resource set without dialogs and menus.
    ResourceSet bare = AfxProgramResources();
    bare.dialogs = {};
    bare.menus = {};
    AfxSetResourceSet(&bare);
    CDialog dialog(IDD_ABOUT_BOX);
    EXPECT_EQ(dialog.DoModal(), -1) << "no template: nothing shows";
    EXPECT_FALSE(Start()) << "no menu 128: the main frame does not load and start-up ends";
    AfxSetResourceSet(nullptr);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
