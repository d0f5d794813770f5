// The control bars on a frame of their own: the toolbar's buttons, states,
// tooltips, prompts, docking and floating palette; the status bar's panes and
// lock-key indicators; the frame's register of bars.
#include "frames/mainframe.h"
#include "platform/bars/statusbar.h"
#include "platform/bars/toolbar.h"
#include "platform/bars/toolbarbitmap.h"
#include "platform/core/cmdroute.h"
#include "platform/core/cmdtarget.h"
#include "platform/core/cmdui.h"
#include "platform/core/resourceset.h"
#include "platform/core/stdids.h"
#include "platform/keys/keystate.h"
#include "platform/windows/framebars.h"
#include "platform/windows/mdiframewnd.h"
#include "tests/support/printers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Vantor's main frame with handlers the tests steer: New is checked on
// request and Save enabled on request; both record their running.
class BarsFrame : public CMainFrame {
public:
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    using CMainFrame::m_statusBar;
    using CMainFrame::m_toolBar;
    bool saveEnabled = false;
    bool newChecked = false;
    std::vector<UINT> ran;

protected:
    void OnFileNew() { ran.push_back(ID_FILE_NEW); }
    void OnUpdateFileNew(CCmdUI* ui) { ui->SetCheck(newChecked ? 1 : 0); }
    void OnFileSave() { ran.push_back(ID_FILE_SAVE); }
    void OnUpdateFileSave(CCmdUI* ui) { ui->Enable(saveEnabled); }
};

// clang-format off
const CMessageMap BarsFrame::messageMap{&CMainFrame::messageMap, {
    Command<&BarsFrame::OnFileNew>(ID_FILE_NEW),
    UpdateCommand<&BarsFrame::OnUpdateFileNew>(ID_FILE_NEW),
    Command<&BarsFrame::OnFileSave>(ID_FILE_SAVE),
    UpdateCommand<&BarsFrame::OnUpdateFileSave>(ID_FILE_SAVE),
}};
// clang-format on

QPoint Center(const CRect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class BarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new BarsFrame;
        ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        window()->resize(800, 600);
        frame->ShowWindow(SW_SHOWNORMAL);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        frame->SetMessageText(UINT(AFX_IDS_IDLEMESSAGE));
    }

    void TearDown() override
    {
        AfxSetLockKeyStateProvider({});
        if (frame)
            frame->DestroyWindow();  // deletes the frame, its bars with it
        QApplication::processEvents();
    }

    QMainWindow* window() const { return qobject_cast<QMainWindow*>(frame->GetWidget()); }
    CToolBar& toolBar() const { return frame->m_toolBar; }
    CStatusBar& statusBar() const { return frame->m_statusBar; }
    QToolBar* barWidget() const { return qobject_cast<QToolBar*>(toolBar().GetWidget()); }
    std::string message() const { return statusBar().GetPaneText(0); }

    // Posted work, then the idle pass, as the event loop does between events.
    void Idle()
    {
        QApplication::processEvents();
        frame->OnIdleUpdateCmdUI();
    }

    // Whether the toolbar has a fly-by prompt on its way: one of the timers of
    // the button strip's prompt (the rest before a prompt, the check for the
    // pointer's leaving) runs. With none running nothing can change the
    // message pane later.
    bool PromptPending() const
    {
        QWidget* strip = Slot(0).first;
        const QList<QTimer*> timers = strip ? strip->findChildren<QTimer*>() : QList<QTimer*>();
        return std::any_of(timers.begin(), timers.end(), [](const QTimer* timer) { return timer->isActive(); });
    }

    // Slot `index`'s centre: the widget under it (the button strip) and the point there.
    std::pair<QWidget*, QPoint> Slot(int index) const
    {
        CRect r;
        toolBar().GetItemRect(index, &r);
        const QPoint inBar = Center(r);
        QWidget* child = barWidget()->childAt(inBar);
        return {child, child ? child->mapFrom(barWidget(), inBar) : inBar};
    }

    // Presses on the gap between Save and Cut, moves in steps as a hand does
    // to `target` (in the frame's window) and lets go there. The events go to
    // the widget pressed, as the pointer's grab would send them.
    void DragBackground(QPoint target)
    {
        auto [strip, gap] = Slot(3);
        ASSERT_NE(strip, nullptr);
        const QPoint start = window()->mapToGlobal(strip->mapTo(window(), gap));
        const QPoint end = window()->mapToGlobal(target);
        QTest::mousePress(strip, Qt::LeftButton, {}, gap);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(strip, strip->mapFromGlobal(start + (end - start) * i / 10));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->mapFromGlobal(end));
        QApplication::processEvents();
    }

    BarsFrame* frame = nullptr;
};

}  // namespace

TEST_F(BarsTest, ToolBarHasTheLayoutsButtonsAndGaps)
{
    const std::vector<UINT> ids = {ID_FILE_NEW,  ID_FILE_OPEN,  ID_FILE_SAVE, ID_SEPARATOR,  ID_EDIT_CUT,
                                   ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_APP_ABOUT};
    ASSERT_EQ(toolBar().GetCount(), int(ids.size()));
    CRect first;
    toolBar().GetItemRect(0, &first);
    int x = first.left;
    for (int i = 0; i < toolBar().GetCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(toolBar().GetItemID(i), ids[std::size_t(i)]);
        CRect r;
        toolBar().GetItemRect(i, &r);
        EXPECT_EQ(r.left, x);
        EXPECT_EQ(r.top, first.top);
        EXPECT_EQ(r.Width(), ids[std::size_t(i)] == ID_SEPARATOR ? 8 : 23);
        EXPECT_EQ(r.Height(), 22);
        x = r.right;
    }
    EXPECT_EQ(toolBar().CommandToIndex(ID_FILE_PRINT), 8);
    EXPECT_EQ(toolBar().CommandToIndex(ID_EDIT_UNDO), -1);
    EXPECT_EQ(toolBar().GetDockSide(), DWORD(CBRS_ALIGN_TOP));
    EXPECT_FALSE(toolBar().IsFloating());
}

TEST_F(BarsTest, LoadToolBarFailsWithoutItsResources)
{
    EXPECT_FALSE(toolBar().LoadToolBar(129));  // no layout and no bitmap of that number
    EXPECT_EQ(toolBar().GetCount(), 10);       // what was loaded stays
    CToolBar unattached;
    EXPECT_FALSE(unattached.LoadToolBar(128));
    EXPECT_FALSE(unattached.Create(nullptr));
}

TEST_F(BarsTest, BitmapTakesItsFourColoursFromTheApplicationPalette)
{
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::ButtonText, QColor(10, 20, 30));
    palette.setColor(QPalette::Dark, QColor(40, 50, 60));
    palette.setColor(QPalette::Button, QColor(70, 80, 90));
    palette.setColor(QPalette::Light, QColor(100, 110, 120));
    QApplication::setPalette(palette);
    QApplication::processEvents();

    const QImage source = QImage(QString::fromUtf8(AfxFindBitmap(128)->path)).convertToFormat(QImage::Format_RGB32);
    const QImage loaded = toolBar().GetBitmap().Colored();
    QApplication::setPalette(saved);
    ASSERT_EQ(loaded.size(), source.size());
    const std::map<QRgb, QRgb> replaced = {
        {qRgb(0, 0, 0), qRgb(10, 20, 30)},
        {qRgb(128, 128, 128), qRgb(40, 50, 60)},
        {qRgb(192, 192, 192), qRgb(70, 80, 90)},
        {qRgb(255, 255, 255), qRgb(100, 110, 120)},
    };
    std::map<QRgb, int> seen;
    int wrong = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb before = source.pixel(x, y);
            const auto it = replaced.find(before);
            const QRgb expected = it == replaced.end() ? before : it->second;
            if (it != replaced.end())
                ++seen[before];
            if (loaded.pixel(x, y) != expected)
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(seen.size(), 4u);  // the bitmap uses all four, so each replacement was seen
    // The palette came back: so did the colours.
    QApplication::processEvents();
    EXPECT_EQ(toolBar().GetBitmap().Colored().pixel(0, 0), saved.color(QPalette::Button).rgb());
}

// The bitmap loads with a colour table, whose entries are replaced; any other
// format goes pixel by pixel. Both must give the same three images.
TEST(ToolBarBitmap, ColourTableAndPixelPathsAgree)
{
    QPalette palette;
    palette.setColor(QPalette::ButtonText, QColor(10, 20, 30));
    palette.setColor(QPalette::Dark, QColor(40, 50, 60));
    palette.setColor(QPalette::Button, QColor(70, 80, 90));
    palette.setColor(QPalette::Light, QColor(100, 110, 120));
    const QImage indexed(QString::fromUtf8(AfxFindBitmap(128)->path));
    ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
    CToolBarBitmap byTable;
    byTable.SetSource(indexed);
    byTable.Recolor(palette);
    CToolBarBitmap byPixel;
    byPixel.SetSource(indexed.convertToFormat(QImage::Format_RGB32));
    byPixel.Recolor(palette);

    struct Row {
        const char* name;
        QImage table, pixel;
    };
    const std::vector<Row> rows = {
        {"coloured", byTable.Colored(), byPixel.Colored()},
        {"emboss light", byTable.EmbossLight(), byPixel.EmbossLight()},
        {"emboss dark", byTable.EmbossDark(), byPixel.EmbossDark()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.table.size(), indexed.size());
        ASSERT_EQ(row.pixel.size(), indexed.size());
        int differing = 0;
        for (int y = 0; y < indexed.height(); ++y) {
            for (int x = 0; x < indexed.width(); ++x)
                differing += row.table.pixel(x, y) != row.pixel.pixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
    }
    // A disabled image shows the picture's lines, all but the face and the
    // highlight; elsewhere its layers are see-through.
    const QImage source = indexed.convertToFormat(QImage::Format_RGB32);
    int wrongLight = 0;
    int wrongDark = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb rgb = source.pixel(x, y);
            const bool line = rgb != qRgb(192, 192, 192) && rgb != qRgb(255, 255, 255);
            const QRgb light = line ? palette.color(QPalette::Light).rgb() : qRgba(0, 0, 0, 0);
            const QRgb dark = line ? palette.color(QPalette::Dark).rgb() : qRgba(0, 0, 0, 0);
            wrongLight += byTable.EmbossLight().pixel(x, y) != light ? 1 : 0;
            wrongDark += byTable.EmbossDark().pixel(x, y) != dark ? 1 : 0;
        }
    }
    EXPECT_EQ(wrongLight, 0);
    EXPECT_EQ(wrongDark, 0);
}

TEST_F(BarsTest, IdleUpdateSetsEachButtonFromTheRoute)
{
    Idle();
    struct Row {
        UINT id;
        bool enabled;
    };
    // Nobody handles Cut, Copy, Paste or Print; Save's handler disables it;
    // New is the frame's, Open and About the application's.
    const std::vector<Row> rows = {
        {ID_FILE_NEW, true},   {ID_FILE_OPEN, true},   {ID_FILE_SAVE, false},  {ID_EDIT_CUT, false},
        {ID_EDIT_COPY, false}, {ID_EDIT_PASTE, false}, {ID_FILE_PRINT, false}, {ID_APP_ABOUT, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(toolBar().IsButtonEnabled(toolBar().CommandToIndex(row.id)), row.enabled);
    }
    EXPECT_FALSE(toolBar().IsButtonChecked(0));

    frame->saveEnabled = true;
    frame->newChecked = true;
    Idle();
    EXPECT_TRUE(toolBar().IsButtonEnabled(2));
    EXPECT_TRUE(toolBar().IsButtonChecked(0));

    // A hidden bar is left alone until it shows again.
    frame->ShowControlBar(&toolBar(), false, false);
    frame->saveEnabled = false;
    Idle();
    EXPECT_TRUE(toolBar().IsButtonEnabled(2));
    frame->ShowControlBar(&toolBar(), true, false);
    Idle();
    EXPECT_FALSE(toolBar().IsButtonEnabled(2));
}

TEST_F(BarsTest, ButtonsFollowTheRouteOfEachUpdate)
{
    // The frame's route handles Open and About (the application's, with no
    // update handler); a route of a plain target handles nothing. Updates
    // along the two in turn show each route's answer.
    std::vector<CCmdTarget*> frameRoute;
    frame->GetCommandRoute(frameRoute);
    CCmdTarget plain;
    const std::vector<CCmdTarget*> plainRoute{&plain};
    const int open = toolBar().CommandToIndex(ID_FILE_OPEN);
    const int about = toolBar().CommandToIndex(ID_APP_ABOUT);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        toolBar().OnUpdateCmdUI(CommandRoute(frameRoute), true);
        EXPECT_TRUE(toolBar().IsButtonEnabled(open));
        EXPECT_TRUE(toolBar().IsButtonEnabled(about));
        toolBar().OnUpdateCmdUI(CommandRoute(plainRoute), true);
        EXPECT_FALSE(toolBar().IsButtonEnabled(open));
        EXPECT_FALSE(toolBar().IsButtonEnabled(about));
    }
}

TEST_F(BarsTest, PressingAButtonRunsItsCommandOnlyWhileEnabled)
{
    Idle();
    auto [strip, save] = Slot(2);
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, {}, save);
    QApplication::processEvents();
    EXPECT_TRUE(frame->ran.empty());

    frame->saveEnabled = true;
    Idle();
    QTest::mouseClick(strip, Qt::LeftButton, {}, save);
    QApplication::processEvents();
    EXPECT_EQ(frame->ran, std::vector<UINT>{ID_FILE_SAVE});

    // Released away from the button: nothing runs.
    frame->ran.clear();
    QTest::mousePress(strip, Qt::LeftButton, {}, save);
    QTest::mouseMove(strip, Slot(5).second);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, Slot(5).second);
    QApplication::processEvents();
    EXPECT_TRUE(frame->ran.empty());
}

TEST_F(BarsTest, TooltipIsTheTipOfTheCommandString)
{
    struct Row {
        const char* name;
        UINT id;
        bool tooltips;
        std::string tip;
    };
    const std::vector<Row> rows = {
        {"Save", ID_FILE_SAVE, true, "Save"},
        {"disabled Cut still tells", ID_EDIT_CUT, true, "Cut"},
        {"Print has no string", ID_FILE_PRINT, true, ""},
        {"About", ID_APP_ABOUT, true, "About"},
        {"without CBRS_TOOLTIPS", ID_FILE_SAVE, false, ""},
    };
    Idle();
    const DWORD style = toolBar().GetBarStyle();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toolBar().SetBarStyle(row.tooltips ? style : style & ~DWORD(CBRS_TOOLTIPS));
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const int index = toolBar().CommandToIndex(row.id);
        EXPECT_EQ(toolBar().GetButtonTip(index), row.tip);
        auto [strip, pos] = Slot(index);
        ASSERT_NE(strip, nullptr);
        QHelpEvent help(QEvent::ToolTip, pos, strip->mapToGlobal(pos));
        QApplication::sendEvent(strip, &help);
        EXPECT_EQ(QToolTip::isVisible(), !row.tip.empty());
        if (!row.tip.empty()) {
            EXPECT_EQ(QToolTip::text().toStdString(), row.tip);
        }
    }
    toolBar().SetBarStyle(style);
    QToolTip::hideText();
}

TEST_F(BarsTest, FlyByPromptFollowsThePointer)
{
    Idle();
    auto [strip, save] = Slot(2);
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(message(), "Ready");

    // Resting on Save: the prompt comes after a pause (300 ms), not at once.
    QElapsedTimer rest;
    rest.start();
    QTest::mouseMove(strip, save);
    EXPECT_EQ(message(), "Ready");
    EXPECT_TRUE(PromptPending());
    EXPECT_TRUE(QTest::qWaitFor([this] { return message() != "Ready"; }));
    EXPECT_GE(rest.elapsed(), 300) << "the prompt came before the pause was over";
    EXPECT_EQ(message(), "Save the active document");

    // While a prompt shows, moving to another button changes it at once.
    QTest::mouseMove(strip, Slot(1).second);
    EXPECT_EQ(message(), "Open an existing document");
    QTest::mouseMove(strip, Slot(8).second);
    EXPECT_EQ(message(), "");  // Print has no string

    // Leaving the buttons brings "Ready" back with the next check.
    QTest::mouseMove(window()->centralWidget(), window()->centralWidget()->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([this] { return message() == "Ready"; }));

    // Pressing shows the prompt at once, until the release.
    QTest::mousePress(strip, Qt::LeftButton, {}, Slot(0).second);
    EXPECT_EQ(message(), "Create a new document");
    QTest::mouseRelease(strip, Qt::LeftButton, {}, Slot(0).second);
    EXPECT_EQ(message(), "Ready");
}

TEST_F(BarsTest, WithoutFlyByThePointerLeavesTheMessageAlone)
{
    Idle();
    auto [strip, save] = Slot(2);
    ASSERT_NE(strip, nullptr);
    // With fly-by prompts, resting on a button starts the pause: the probe sees it.
    QTest::mouseMove(strip, save);
    ASSERT_TRUE(PromptPending());
    QTest::mouseMove(window()->centralWidget(), window()->centralWidget()->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !PromptPending(); }));

    // Without, nothing waits to change the pane, however long the pointer rests.
    toolBar().SetBarStyle(toolBar().GetBarStyle() & ~DWORD(CBRS_FLYBY));
    QTest::mouseMove(strip, save);
    EXPECT_FALSE(PromptPending());
    Idle();
    EXPECT_EQ(message(), "Ready");
}

TEST_F(BarsTest, DockingOnASideMakesAColumn)
{
    toolBar().DockOn(CBRS_ALIGN_LEFT);
    QApplication::processEvents();
    EXPECT_EQ(toolBar().GetDockSide(), DWORD(CBRS_ALIGN_LEFT));
    EXPECT_EQ(window()->toolBarArea(barWidget()), Qt::LeftToolBarArea);
    CRect first, second, gap;
    toolBar().GetItemRect(0, &first);
    toolBar().GetItemRect(1, &second);
    toolBar().GetItemRect(3, &gap);
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(second.top, first.bottom);
    EXPECT_EQ(gap.Height(), 8);
    EXPECT_EQ(gap.Width(), 23);
}

TEST_F(BarsTest, DockChoosesTheSideFromAlignmentAndPermissions)
{
    struct Row {
        const char* name;
        DWORD style;
        DWORD docking;
        DWORD side;
    };
    const std::vector<Row> rows = {
        {"its alignment", CBRS_BOTTOM, CBRS_ALIGN_ANY, CBRS_ALIGN_BOTTOM},
        {"alignment not allowed: the first side allowed", CBRS_TOP, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT,
         CBRS_ALIGN_LEFT},
        {"no docking: stays where created", CBRS_BOTTOM, 0, CBRS_ALIGN_BOTTOM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CToolBar bar;
        ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | row.style, 0xE810));
        ASSERT_TRUE(bar.LoadToolBar(128));
        bar.EnableDocking(row.docking);
        frame->DockControlBar(&bar);
        EXPECT_EQ(bar.GetDockSide(), row.side);
        EXPECT_EQ(qobject_cast<QToolBar*>(bar.GetWidget())->isMovable(), row.docking != 0);
    }
}

TEST_F(BarsTest, DoubleClickOnTheBackgroundFloatsAndDocksAgain)
{
    toolBar().DockOn(CBRS_ALIGN_RIGHT);
    QApplication::processEvents();
    auto [strip, gap] = Slot(3);
    ASSERT_NE(strip, nullptr);
    QTest::mouseDClick(strip, Qt::LeftButton, {}, gap);
    QApplication::processEvents();
    ASSERT_TRUE(toolBar().IsFloating());
    EXPECT_EQ(toolBar().GetDockSide(), 0u);
    EXPECT_TRUE(barWidget()->isVisible());
    // Floating, the buttons form one row in a palette: a four-pixel frame, and
    // a caption of 14 pixels and a gap of one above the buttons.
    EXPECT_EQ(barWidget()->size(), QSize(200 + 8, 22 + 8 + 15));
    CRect first, second;
    toolBar().GetItemRect(0, &first);
    toolBar().GetItemRect(1, &second);
    EXPECT_EQ(second.left, first.right);

    // Double-clicking a button presses it twice; it does not dock the palette.
    QTest::mouseDClick(Slot(0).first, Qt::LeftButton, {}, Slot(0).second);
    QApplication::processEvents();
    EXPECT_TRUE(toolBar().IsFloating());

    QTest::mouseDClick(Slot(3).first, Qt::LeftButton, {}, Slot(3).second);
    QApplication::processEvents();
    EXPECT_FALSE(toolBar().IsFloating());
    EXPECT_EQ(toolBar().GetDockSide(), DWORD(CBRS_ALIGN_RIGHT));
    EXPECT_TRUE(barWidget()->isVisible());
}

TEST_F(BarsTest, FloatingPaletteShowsAndHidesWithTheBar)
{
    toolBar().FloatAt({100, 100});
    QApplication::processEvents();
    ASSERT_TRUE(barWidget()->isVisible());
    EXPECT_TRUE(frame->OnCommand(ID_VIEW_TOOLBAR));
    EXPECT_FALSE(toolBar().IsVisible());
    EXPECT_FALSE(barWidget()->isVisible());
    EXPECT_TRUE(frame->OnCommand(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(toolBar().IsVisible());
    EXPECT_TRUE(barWidget()->isVisible());
    EXPECT_TRUE(toolBar().IsFloating());
}

TEST_F(BarsTest, PalettesCloseBoxHidesTheBar)
{
    toolBar().FloatAt({100, 100});
    QApplication::processEvents();
    QToolBar* bar = barWidget();
    const QPoint inBar(bar->width() - 10, 10);  // in the caption's right end
    QWidget* caption = bar->childAt(inBar);
    ASSERT_NE(caption, nullptr);
    const QPoint box = caption->mapFrom(bar, inBar);
    // Let go elsewhere: nothing happens.
    QTest::mousePress(caption, Qt::LeftButton, {}, box);
    QTest::mouseMove(caption, box - QPoint(60, 0));
    QTest::mouseRelease(caption, Qt::LeftButton, {}, box - QPoint(60, 0));
    EXPECT_TRUE(toolBar().IsVisible());
    QTest::mouseClick(caption, Qt::LeftButton, {}, box);
    EXPECT_FALSE(toolBar().IsVisible());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(toolBar().IsFloating());
}

TEST_F(BarsTest, FloatingPaletteIsKeptOnTheScreen)
{
    const QRect screen = window()->screen()->availableGeometry();
    toolBar().FloatAt({screen.right() + 500, screen.bottom() + 500});
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(barWidget()->frameGeometry()));
    toolBar().FloatAt({-5000, -5000});
    EXPECT_TRUE(screen.contains(barWidget()->frameGeometry()));
}

TEST_F(BarsTest, FloatingPaletteEdgesWrapTheButtons)
{
    toolBar().FloatAt({100, 100});
    QApplication::processEvents();
    QToolBar* bar = barWidget();
    ASSERT_EQ(bar->size(), QSize(208, 45));

    // The right edge dragged 100 pixels left: rows of at most 100 pixels.
    const QPoint right(bar->width() - 2, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, right);
    QTest::mouseMove(bar, right - QPoint(100, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, right - QPoint(100, 0));
    QApplication::processEvents();
    EXPECT_EQ(bar->size(), QSize(100 + 8, 44 + 8 + 15));
    EXPECT_EQ(bar->pos(), QPoint(100, 100));

    // The bottom edge dragged far down: one column.
    const QPoint bottom(bar->width() / 2, bar->height() - 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, bottom);
    QTest::mouseMove(bar, bottom + QPoint(0, 400));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bottom + QPoint(0, 400));
    QApplication::processEvents();
    EXPECT_EQ(bar->width(), 23 + 8);

    // Docked and floated again, it keeps the last shape.
    toolBar().ToggleDocking();
    EXPECT_FALSE(toolBar().IsFloating());
    toolBar().ToggleDocking();
    EXPECT_EQ(bar->width(), 23 + 8);
}

TEST_F(BarsTest, DraggingTheBackgroundDocksOnAnotherSideOrFloats)
{
    QWidget* central = window()->centralWidget();
    DragBackground(central->mapTo(window(), QPoint(2, central->height() / 2)));
    EXPECT_FALSE(toolBar().IsFloating());
    EXPECT_EQ(toolBar().GetDockSide(), DWORD(CBRS_ALIGN_LEFT));

    // Dropped in the middle of the frame, away from its sides, it floats.
    DragBackground(central->mapTo(window(), central->rect().center()));
    EXPECT_TRUE(toolBar().IsFloating());
}

// A bar floated by dragging showed an empty palette: unplugging it for the
// drag, Qt's toolbar laid the button strip out once more in the height of the
// bar's docked place, so the buttons below the caption were clipped away.
TEST_F(BarsTest, PaletteShowsEveryButtonHoweverItFloated)
{
    QWidget* strip = Slot(0).first;
    ASSERT_NE(strip, nullptr);
    QWidget* central = window()->centralWidget();
    const QPoint middle = central->mapTo(window(), central->rect().center());
    const QPoint leftEdge = central->mapTo(window(), QPoint(2, central->height() / 2));
    struct Step {
        const char* name;
        std::function<void()> act;
        bool floating;
    };
    const std::vector<Step> steps = {
        {"dragged off the top", [&] { DragBackground(middle); }, true},
        {"the palette dragged elsewhere", [&] { DragBackground(middle + QPoint(-120, 60)); }, true},
        {"docked at the left by dragging", [&] { DragBackground(leftEdge); }, false},
        {"dragged off the left", [&] { DragBackground(middle); }, true},
        {"docked and floated by double-clicks",
         [&] {
             toolBar().ToggleDocking();
             toolBar().ToggleDocking();
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        QApplication::processEvents();
        ASSERT_EQ(toolBar().IsFloating(), step.floating);
        EXPECT_TRUE(barWidget()->rect().contains(strip->geometry()));
        for (int i = 0; i < toolBar().GetCount(); ++i) {
            SCOPED_TRACE(i);
            CRect r;
            toolBar().GetItemRect(i, &r);
            EXPECT_TRUE(strip->geometry().contains(QRect(r.left, r.top, r.Width(), r.Height())))
                << "the strip is " << strip->width() << "x" << strip->height();
        }
    }
}

TEST_F(BarsTest, StatusBarPanesAreSizedFromTheirTexts)
{
    ASSERT_EQ(statusBar().GetCount(), 4);
    const QFontMetrics metrics(statusBar().GetWidget()->font());
    EXPECT_EQ(statusBar().GetPaneStyle(0), UINT(SBPS_STRETCH | SBPS_NOBORDERS));
    EXPECT_EQ(statusBar().GetPaneWidth(0), window()->screen()->geometry().width() / 4);
    const std::vector<std::string> texts = {"", "CAP", "NUM", "SCRL"};
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(texts[std::size_t(i)]);
        EXPECT_EQ(statusBar().GetItemID(i), kIndicators[i]);
        EXPECT_EQ(statusBar().GetPaneText(i), texts[std::size_t(i)]);
        EXPECT_EQ(statusBar().GetPaneWidth(i),
                  metrics.horizontalAdvance(QString::fromStdString(texts[std::size_t(i)])));
        EXPECT_EQ(statusBar().GetPaneStyle(i), UINT(SBPS_NORMAL));
    }
    // On a wide frame the message pane takes what the indicators leave.
    CRect message, scroll;
    statusBar().GetItemRect(0, &message);
    statusBar().GetItemRect(3, &scroll);
    EXPECT_GT(message.Width(), statusBar().GetPaneWidth(0));
    EXPECT_LT(scroll.right, statusBar().GetWidget()->width());
    EXPECT_GT(scroll.right, statusBar().GetWidget()->width() - 40);  // only the size grip beyond

    const UINT missing[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, 12345};
    EXPECT_FALSE(statusBar().SetIndicators(missing, 3));
    EXPECT_EQ(statusBar().GetCount(), 4);
}

// The panes are laid out when the bar changes size, not when they paint: a
// narrower frame gives the message pane less room at once.
TEST_F(BarsTest, StatusBarPanesFollowTheBarsWidth)
{
    const auto paneRect = [this](int index) {
        CRect r;
        statusBar().GetItemRect(index, &r);
        return r;
    };
    const CRect wideMessage = paneRect(0);
    window()->resize(600, 600);
    QApplication::processEvents();
    const int barWidth = statusBar().GetWidget()->width();
    EXPECT_EQ(paneRect(0).Width(), wideMessage.Width() - 200);
    EXPECT_LT(paneRect(3).right, barWidth);
    EXPECT_GT(paneRect(3).right, barWidth - 40);  // only the size grip beyond
}

TEST_F(BarsTest, MessagePaneTakesTheFramesTexts)
{
    frame->SetMessageText("Working");
    EXPECT_EQ(message(), "Working");
    frame->SetMessageText(UINT(ID_FILE_OPEN));
    EXPECT_EQ(message(), "Open an existing document");
    frame->SetMessageText(UINT(ID_FILE_PRINT));
    EXPECT_EQ(message(), "");
}

TEST_F(BarsTest, LockIndicatorsFollowTheKeyState)
{
    struct Row {
        const char* name;
        std::optional<bool> caps, num, scroll;
    };
    const std::vector<Row> rows = {
        {"Caps Lock on", true, false, false},
        {"all on", true, true, true},
        {"Num Lock alone", false, true, false},
        {"unknown", std::nullopt, std::nullopt, std::nullopt},
    };
    QWidget* bar = statusBar().GetWidget();
    const QRgb ink = bar->palette().color(QPalette::ButtonText).rgb();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AfxSetLockKeyStateProvider([&row](LockKey key) {
            return key == LockKey::Caps ? row.caps : key == LockKey::Num ? row.num : row.scroll;
        });
        Idle();
        const QImage shown = bar->grab().toImage();
        const std::optional<bool> states[] = {row.caps, row.num, row.scroll};
        for (int pane = 1; pane <= 3; ++pane) {
            SCOPED_TRACE(pane);
            const bool on = states[pane - 1].value_or(false);
            EXPECT_EQ((statusBar().GetPaneStyle(pane) & SBPS_DISABLED) == 0, on);
            // The pane always holds its text; only an enabled one shows it.
            EXPECT_FALSE(statusBar().GetPaneText(pane).empty());
            CRect r;
            statusBar().GetItemRect(pane, &r);
            bool inked = false;
            for (int y = r.top + 2; y < r.bottom - 2; ++y) {
                for (int x = r.left + 2; x < r.right - 2; ++x)
                    inked = inked || shown.pixel(x, y) == ink;
            }
            EXPECT_EQ(inked, on);
        }
    }
}

TEST_F(BarsTest, BarsLeaveTheRegisterWithTheirWindows)
{
    CFrameBars& bars = frame->Bars();
    EXPECT_EQ(bars.Find(AFX_IDW_TOOLBAR), &toolBar());
    EXPECT_EQ(bars.Find(AFX_IDW_STATUS_BAR), &statusBar());
    EXPECT_EQ(bars.GetMessageBar(), &statusBar());
    EXPECT_EQ(bars.Find(12345), nullptr);

    statusBar().DestroyWindow();
    EXPECT_EQ(bars.Find(AFX_IDW_STATUS_BAR), nullptr);
    frame->SetMessageText("nobody hears this");  // no status bar: nothing happens
    EXPECT_FALSE(frame->OnCommand(ID_VIEW_STATUS_BAR));

    toolBar().DestroyWindow();
    EXPECT_TRUE(bars.GetBars().empty());
    Idle();
    EXPECT_FALSE(toolBar().IsVisible());
}

TEST(BarVisibility, FollowsTheCreationStyleBeforeTheFrameShows)
{
    auto* frame = new BarsFrame;  // its bars are created with WS_VISIBLE
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->m_toolBar.IsVisible());
    EXPECT_TRUE(frame->m_statusBar.IsVisible());
    CToolBar hidden;
    ASSERT_TRUE(hidden.Create(frame, WS_CHILD | CBRS_TOP, 0xE810));
    EXPECT_FALSE(hidden.IsVisible());
    EXPECT_EQ(hidden.GetBarStyle(), DWORD(CBRS_TOP));
    frame->ShowWindow(SW_SHOWNORMAL);
    EXPECT_FALSE(hidden.IsVisible());
    EXPECT_TRUE(frame->m_toolBar.IsVisible());
    hidden.DestroyWindow();
    frame->DestroyWindow();
}

TEST(LockKeyState, UnknownWithoutX11AndReplaceable)
{
    ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    for (const LockKey key : {LockKey::Caps, LockKey::Num, LockKey::Scroll})
        EXPECT_EQ(AfxGetLockKeyState(key), std::nullopt);
    AfxSetLockKeyStateProvider([](LockKey key) { return std::optional<bool>(key == LockKey::Num); });
    EXPECT_EQ(AfxGetLockKeyState(LockKey::Num), std::optional<bool>(true));
    EXPECT_EQ(AfxGetLockKeyState(LockKey::Caps), std::optional<bool>(false));
    AfxSetLockKeyStateProvider({});
    EXPECT_EQ(AfxGetLockKeyState(LockKey::Num), std::nullopt);
    EXPECT_EQ(AfxLockKeyOfIndicator(ID_INDICATOR_CAPS), LockKey::Caps);
    EXPECT_EQ(AfxLockKeyOfIndicator(ID_INDICATOR_NUM), LockKey::Num);
    EXPECT_EQ(AfxLockKeyOfIndicator(ID_INDICATOR_SCRL), LockKey::Scroll);
    EXPECT_EQ(AfxLockKeyOfIndicator(ID_INDICATOR_OVR), std::nullopt);
}
