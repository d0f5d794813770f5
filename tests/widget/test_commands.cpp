// How a command is chosen: a menu item, a toolbar button and a key all post
// it, so it runs once the event that chose it has returned; a key that names
// a command is taken at once all the same.
#include "appfixture.h"
#include "platform/bars/toolbar.h"
#include "platform/docview/document.h"
#include "platform/menus/menu.h"
#include "platform/windows/mdichildwnd.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

class CommandModelTest : public VantorAppTest {
protected:
    qsizetype Windows() const { return MainFrame()->GetMDIClient()->subWindowList().size(); }

    void TriggerMenuItem(UINT id)
    {
        for (QMenu* popup : MainFrame()->GetMenuBar()->Popups()) {
            for (QAction* item : popup->actions()) {
                if (CMenu::CommandOf(item) == id) {
                    item->trigger();
                    return;
                }
            }
        }
        ADD_FAILURE() << "no menu item carries " << id;
    }

    void ClickButton(UINT id)
    {
        auto* toolBar = dynamic_cast<CToolBar*>(MainFrame()->GetControlBar(AFX_IDW_TOOLBAR));
        ASSERT_NE(toolBar, nullptr);
        CRect r;
        toolBar->GetItemRect(toolBar->CommandToIndex(id), &r);
        const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QWidget* strip = toolBar->GetWidget()->childAt(centre);
        ASSERT_NE(strip, nullptr);
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->mapFrom(toolBar->GetWidget(), centre));
    }
};

}  // namespace

TEST_F(CommandModelTest, MenuItemsButtonsAndKeysRunTheirCommandOnceTheEventHasReturned)
{
    ASSERT_TRUE(Start());
    MainFrame()->ShowWindow(SW_SHOW);
    Idle();
    struct Way {
        const char* name;
        std::function<void()> choose;
    };
    const Way ways[] = {
        {"the menu item File > New", [this] { TriggerMenuItem(ID_FILE_NEW); }},
        {"the toolbar button New", [this] { ClickButton(ID_FILE_NEW); }},
        // (delivered as the window system's event loop would, with no events
        // processed after it as Qt Test's key clicks do)
        {"the key Ctrl+N",
         [this] {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
             QCoreApplication::sendEvent(MainFrame()->GetWidget()->windowHandle(), &press);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const qsizetype before = Windows();
        way.choose();
        EXPECT_EQ(Windows(), before) << "the command ran inside the event that chose it";
        Idle();
        EXPECT_EQ(Windows(), before + 1);
    }
}

namespace {

// A focus widget that keeps the keys it gets.
class KeyRecorder : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

}  // namespace

// A key naming a command never reaches the focus widget, whether or not its
// command is carried out; the document-window keys are commands too.
TEST_F(CommandModelTest, KeysThatNameACommandAreTakenAtOnce)
{
    ASSERT_TRUE(Start());
    MainFrame()->ShowWindow(SW_SHOW);
    Send(ID_FILE_NEW);
    ASSERT_EQ(Windows(), 2);
    auto* focus = new KeyRecorder(MainFrame()->MDIGetActive()->GetClientWidget());
    focus->setFocusPolicy(Qt::StrongFocus);
    focus->show();
    focus->setFocus();
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool reaches;
        const char* activeAfter;
    };
    const Row rows[] = {
        {"A: no command", Qt::Key_A, Qt::NoModifier, true, "Vantor2"},
        {"Ctrl+Z: Undo, which nobody handles", Qt::Key_Z, Qt::ControlModifier, false, "Vantor2"},
        {"Ctrl+F6: the next document window", Qt::Key_F6, Qt::ControlModifier, false, "Vantor1"},
        {"Ctrl+F4: closes the active document window", Qt::Key_F4, Qt::ControlModifier, false, "Vantor2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        focus->keys.clear();
        PressKey(row.key, row.modifiers);
        // (the modifier keys' own presses come first and reach it)
        const bool reached = std::find(focus->keys.begin(), focus->keys.end(), row.key) != focus->keys.end();
        EXPECT_EQ(reached, row.reaches);
        Idle();
        EXPECT_EQ(MainFrame()->MDIGetActive()->GetActiveDocument()->GetTitle(), row.activeAfter);
    }
    EXPECT_EQ(Windows(), 1);
    EXPECT_TRUE(messages.empty());
}
