// The platform's modal loops and the end of a session: an end request closes
// every open box first and ends only once they have all returned, so no
// window is destroyed inside a modal loop (which crashed the program: the end
// destroyed the main window under the open dialog).
#include "platform/core/stdids.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/filedialog.h"
#include "platform/dialogs/messagebox.h"
#include "platform/dialogs/modalloop.h"
#include "resources/resource.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs `act` once the event loop turns, inside whatever modal loop runs then.
void Soon(std::function<void()> act)
{
    QTimer::singleShot(0, qApp, std::move(act));
}

// Waits for the posted end to run.
bool EndRan(const int& runs)
{
    return QTest::qWaitFor([&runs] { return runs > 0; }, 5000);
}

TEST(ModalLoopTest, AnEndClosesEveryBoxInnermostFirstAndRunsOnceAllHaveReturned)
{
    std::vector<std::string> returned;
    int endRuns = 0;
    int loopsOpenAtEnd = -1;
    bool outerReturnedAtEnd = false;
    const auto end = [&] {
        ++endRuns;
        loopsOpenAtEnd = AfxOpenModalLoops();
        outerReturnedAtEnd = !returned.empty() && returned.back() == "outer";
    };

    QDialog outer;
    QDialog inner;
    QDialog toolkits;  // a box of Qt's own inside ours, run without the platform
    Soon([&] {
        Soon([&] {
            Soon([&] {
                EXPECT_EQ(AfxOpenModalLoops(), 2);
                AfxEndModalLoopsThen(end);
                AfxEndModalLoopsThen(end);  // a second request while one waits
                EXPECT_EQ(endRuns, 0) << "the end waits for the loops to return";
            });
            toolkits.setWindowModality(Qt::ApplicationModal);
            EXPECT_EQ(toolkits.exec(), QDialog::Rejected);
            returned.push_back("toolkit's");
        });
        EXPECT_EQ(AfxRunModalLoop(inner, 9), 9);
        returned.push_back("inner");
        EXPECT_EQ(endRuns, 0) << "the outer loop is still open";
    });
    EXPECT_EQ(AfxRunModalLoop(outer, 7), 7);
    returned.push_back("outer");

    EXPECT_EQ(returned, (std::vector<std::string>{"toolkit's", "inner", "outer"}));
    EXPECT_EQ(endRuns, 0) << "the end runs from the event loop, not from the last box's caller";
    ASSERT_TRUE(EndRan(endRuns));
    QCoreApplication::processEvents();
    EXPECT_EQ(endRuns, 1);
    EXPECT_EQ(loopsOpenAtEnd, 0);
    EXPECT_TRUE(outerReturnedAtEnd);
}

TEST(ModalLoopTest, ABoxOpenedWhileTheEndWaitsReturnsItsCancelCodeUnshown)
{
    int endRuns = 0;
    AfxEndModalLoopsThen([&endRuns] { ++endRuns; });

    // Each run closes the box from the event loop, should it show.
    QDialog box;
    bool shown = false;
    const auto closeWhenShown = [&] {
        Soon([&] {
            shown = box.isVisible();
            box.done(1);
        });
    };
    closeWhenShown();
    EXPECT_EQ(AfxRunModalLoop(box, 5), 5);
    ASSERT_TRUE(EndRan(endRuns));
    EXPECT_FALSE(shown);

    // Once the end has run, boxes open as before.
    closeWhenShown();
    EXPECT_EQ(AfxRunModalLoop(box, 5), 1);
    EXPECT_TRUE(shown);
}

TEST(ModalLoopTest, ThePlatformsBoxesEndAsCancelled)
{
    AfxSetMessageBoxHandler({});
    AfxSetFileDialogHandler({});
    struct Row {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Row> rows = {
        {"about box", [] { EXPECT_EQ(CDialog(IDD_ABOUT_BOX).DoModal(), IDCANCEL); }},
        {"message box", [] { EXPECT_EQ(AfxMessageBox(nullptr, "Vantor1 was not found.", MB_ICONEXCLAMATION), IDOK); }},
        {"Open", [] { EXPECT_EQ(AfxPromptFileName(nullptr, FileDialogKind::Open, "/"), std::nullopt); }},
        {"Save As",
         [] { EXPECT_EQ(AfxPromptFileName(nullptr, FileDialogKind::SaveAs, "/tmp/Vantor1"), std::nullopt); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int endRuns = 0;
        bool wasOpen = false;
        Soon([&] {
            wasOpen = AfxOpenModalLoops() == 1 && QApplication::activeModalWidget();
            AfxEndModalLoopsThen([&endRuns] { ++endRuns; });
        });
        row.run();
        EXPECT_TRUE(wasOpen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_TRUE(EndRan(endRuns));
    }
}

TEST(ModalLoopTest, AModalBoxHasACloseBoxOnlyStaysAboveItsOwnerAndIsNeverMinimised)
{
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QDialog box(&owner, Qt::Window | Qt::WindowMinMaxButtonsHint);

    Soon([&] {
        const Qt::WindowFlags flags = box.windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "else the window manager shows every button";
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        ASSERT_NE(box.windowHandle(), nullptr);
        EXPECT_EQ(box.windowHandle()->transientParent(), owner.windowHandle());

        // What a window manager that offers the buttons anyway does.
        for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
            box.setWindowState(state);
            EXPECT_TRUE(QTest::qWaitFor([&box] { return box.windowState() == Qt::WindowNoState; }, 5000))
                << "state " << int(state) << " was not undone";
        }
        box.done(3);
    });
    EXPECT_EQ(AfxRunModalLoop(box, 0), 3);
}

}  // namespace
