// What document windows cost as they come and go: the icon they share, and
// what closing one does to the others.
#include "platform/docview/view.h"
#include "platform/windows/mdichildwnd.h"
#include "platform/windows/sharedicon.h"
#include "windowsfixture.h"

#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace {

using DocumentWindowsTest = DocumentWindowsFixture;

// Every window built its own icon from the icon file, and Qt kept each one's
// scaled copies: memory grew by some 4 KiB with every window opened and closed.
TEST_F(DocumentWindowsTest, WindowsShareOneIconPerResource)
{
    StartWithWindows(2);
    Send(ID_FILE_CLOSE);
    Send(ID_FILE_NEW);
    const std::vector<QMdiSubWindow*> windows = Windows();
    ASSERT_EQ(windows.size(), 2u);
    const QIcon shared = AfxLoadIcon(IDR_VANTOR_DOCTYPE);
    ASSERT_FALSE(shared.isNull());
    for (QMdiSubWindow* sub : windows)
        EXPECT_EQ(sub->windowIcon().cacheKey(), shared.cacheKey()) << Title(sub);
    EXPECT_EQ(MainFrame()->GetWidget()->windowIcon().cacheKey(), AfxLoadIcon(IDR_MAINWND).cacheKey());
    EXPECT_NE(shared.cacheKey(), AfxLoadIcon(IDR_MAINWND).cacheKey()) << "each resource its own icon";
}

// Closing the active window tore its panes down while it was still shown and
// active. It is hidden first now; the window active before it still comes
// forward, and no other on the way.
TEST_F(DocumentWindowsTest, ClosingTheActiveWindowHidesItFirstAndActivatesOnlyTheOneActiveBeforeIt)
{
    StartWithWindows(4);
    // Vantor2 was active before the newest, Vantor4.
    dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(Windows()[1]))->ActivateFrame();
    Idle();
    dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(Windows()[3]))->ActivateFrame();
    Idle();
    CMDIChildWnd* closing = MainFrame()->MDIGetActive();
    ASSERT_NE(closing->GetActiveView(), nullptr);
    QMdiSubWindow* sub = closing->GetSubWindow();
    std::vector<std::string> activated;
    std::optional<bool> shownWhenTheViewWent;
    QObject listening;  // ends the connections before what they write to goes
    QObject::connect(Client(), &QMdiArea::subWindowActivated, &listening,
                     [&](QMdiSubWindow* active) { activated.push_back(Title(active)); });
    QObject::connect(closing->GetActiveView()->GetWidget(), &QObject::destroyed, &listening,
                     [&] { shownWhenTheViewWent = sub->isVisible(); });

    Send(ID_FILE_CLOSE);
    EXPECT_EQ(shownWhenTheViewWent, std::optional<bool>(false));
    EXPECT_EQ(activated, std::vector<std::string>{"Vantor2"});
    EXPECT_EQ(Title(Client()->activeSubWindow()), "Vantor2");
}

}  // namespace
