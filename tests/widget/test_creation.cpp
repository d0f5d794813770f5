// The one path every window is created by: the parameters as PreCreateWindow
// leaves them decide the place, the size and the showing; a creation message
// answering -1 leaves no window and tells the object nothing. And the frame's
// layout, which places its first pane over the whole client area.
#include "appfixture.h"
#include "document/vantordoc.h"
#include "platform/docview/multidoctemplate.h"
#include "platform/docview/view.h"
#include "platform/windows/mdichildwnd.h"
#include "tests/widget/plainwnd.h"
#include "views/helloview.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// A child window that lets each test steer its creation and counts what it is told.
class ProbeWnd : public CWnd {
public:
    // The map chains to CWnd's own map and adds one entry, which sends the creation message to the
    // private OnCreate.
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    // When empty, PreCreateWindow accepts the parameters as they are; when set, its result decides
    // whether creation goes on, and whatever it writes into cs changes the window that is made.
    std::function<bool(CREATESTRUCT&)> adjust;  // what PreCreateWindow does
    // What OnCreate answers: 0 lets creation finish, and -1 makes Create fail with no window left.
    int createAnswer = 0;
    // Set inside OnCreate, so it shows whether the window already existed when the creation
    // message arrived.
    bool hadWindowAtCreate = false;
    // Each window destroyed should bump both counters exactly once; after a refused or failed
    // creation both must stay 0.
    int destroyed = 0;
    int ncDestroyed = 0;

    bool PreCreateWindow(CREATESTRUCT& cs) override { return adjust ? adjust(cs) : true; }
    void OnDestroy() override { ++destroyed; }
    void PostNcDestroy() override { ++ncDestroyed; }

private:
    // Reached only through the message map entry, never called directly.
    int OnCreate(CREATESTRUCT*)
    {
        hadWindowAtCreate = HasWindow();
        return createAnswer;
    }
};

// clang-format off
const CMessageMap ProbeWnd::messageMap{&CWnd::messageMap, {
    CreateMessage<&ProbeWnd::OnCreate>(),
}};
// clang-format on

int ChildWidgets(const CWnd& wnd)
{
    // Counts direct children only, so a widget left behind by a failed creation shows up as a
    // nonzero count.
    return int(wnd.GetWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
}

}  // namespace

TEST(WindowCreation, PlacesSizesAndShowsAsTheParametersSay)
{
    struct Row {
        const char* name;
        DWORD style;
        std::function<bool(CREATESTRUCT&)> adjust;
        CRect expected;
        bool visible;
    };
    // Left, top, right and bottom: a 40 by 30 rectangle with its corner at (5, 6).
    const CRect asked{5, 6, 45, 36};
    const std::vector<Row> rows = {
        {"as asked", WS_CHILD | WS_VISIBLE, {}, asked, true},
        {"hidden without WS_VISIBLE", WS_CHILD, {}, asked, false},
        {"PreCreateWindow's size and place win",
         WS_CHILD | WS_VISIBLE,
         [](CREATESTRUCT& cs) {
             // Worked example: x becomes 1 and y stays at the asked 6; cx 70 and cy 20 give right
             // 1 + 70 = 71 and bottom 6 + 20 = 26, hence {1, 6, 71, 26}.
             cs.x = 1;
             cs.cx = 70;
             cs.cy = 20;
             return true;
         },
         {1, 6, 71, 26},
         true},
        {"PreCreateWindow's style wins", WS_CHILD | WS_VISIBLE,
         [](CREATESTRUCT& cs) {
             // Drops visibility although the caller asked for it, so the window is placed as asked
             // but ends hidden.
             cs.style &= ~DWORD(WS_VISIBLE);
             return true;
         },
         asked, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh parent for each row, so ID 7 and the child lookups cannot find an earlier row's
        // probe.
        CPlainWnd parent;
        ASSERT_TRUE(parent.Create({100, 100}));
        parent.ShowWindow(SW_SHOW);
        ProbeWnd probe;
        probe.adjust = row.adjust;
        ASSERT_TRUE(probe.Create(row.style, asked, &parent, 7));
        EXPECT_TRUE(probe.hadWindowAtCreate) << "the creation message comes with the window made";
        const QRect geometry = probe.GetWidget()->geometry();
        // QRect's right() and bottom() are inclusive (left + width - 1), so 1 is added to compare
        // with CRect's exclusive edges.
        EXPECT_EQ((CRect{geometry.left(), geometry.top(), geometry.right() + 1, geometry.bottom() + 1}), row.expected);
        EXPECT_EQ(probe.IsWindowVisible(), row.visible);
        EXPECT_EQ(probe.GetDlgCtrlID(), 7u);
        EXPECT_EQ(parent.GetDlgItem(7), &probe);
        EXPECT_EQ(probe.GetParent(), &parent);
        EXPECT_FALSE(probe.Create(row.style, asked, &parent, 8)) << "a window is created once";
        // Destroying the parent takes the child's window with it, which is what the two counters
        // then confirm.
        parent.DestroyWindow();
        EXPECT_FALSE(probe.HasWindow());
        EXPECT_EQ(probe.destroyed, 1);
        EXPECT_EQ(probe.ncDestroyed, 1);
    }
}

TEST(WindowCreation, RefusedOrFailedCreationLeavesNoWindowAndTellsNothing)
{
    struct Row {
        const char* name;
        bool refuse;
        int createAnswer;
    };
    const Row rows[] = {
        {"PreCreateWindow refuses", true, 0},
        {"the creation message answers -1", false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPlainWnd parent;
        ASSERT_TRUE(parent.Create({100, 100}));
        ProbeWnd probe;
        // Captures the row by reference; the lambda is only called during this iteration's Create.
        probe.adjust = [&row](CREATESTRUCT&) { return !row.refuse; };
        probe.createAnswer = row.createAnswer;
        EXPECT_FALSE(probe.Create(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, &parent, 7));
        EXPECT_FALSE(probe.HasWindow());
        EXPECT_EQ(ChildWidgets(parent), 0) << "no widget is left behind";
        EXPECT_EQ(probe.destroyed, 0);
        EXPECT_EQ(probe.ncDestroyed, 0);
        parent.DestroyWindow();
    }
}

namespace {

// A document window whose PreCreateWindow names its place and size.
class PlacedChildFrame : public CMDIChildWnd {
public:
    // Registered as creatable, so CMultiDocTemplate can construct this frame from RuntimeClassOf.
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    bool PreCreateWindow(CREATESTRUCT& cs) override
    {
        // The place and size are written before the base class runs; the test then expects the
        // sub-window at (12, 8) sized 300 by 200.
        cs.x = 12;
        cs.y = 8;
        cs.cx = 300;
        cs.cy = 200;
        return CMDIChildWnd::PreCreateWindow(cs);
    }
};

const CRuntimeClass PlacedChildFrame::runtimeClass =
    CRuntimeClass::Creatable<PlacedChildFrame, CMDIChildWnd>("PlacedChildFrame");

class FrameLayoutTest : public VantorAppTest {
protected:
    // The first pane's rectangle and the client area's, in the client area.
    static std::pair<QRect, QRect> PaneAndClient(CFrameWnd* frame)
    {
        // Looked up as a direct child; when there is none, an empty pair comes back, so the
        // comparisons fail instead of dereferencing null.
        CWnd* pane = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
        if (!pane)
            return {};
        return {pane->GetWidget()->geometry(), frame->GetClientWidget()->rect()};
    }
};

}  // namespace

TEST_F(FrameLayoutTest, FirstPaneCoversTheClientAreaAtEverySize)
{
    ASSERT_TRUE(Start());
    MainFrame()->ShowWindow(SW_SHOW);
    Idle();
    CMDIChildWnd* child = MainFrame()->MDIGetActive();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->GetDlgItem(AFX_IDW_PANE_FIRST), nullptr);
    EXPECT_EQ(child->GetDescendantWindow(AFX_IDW_PANE_FIRST), child->GetActiveView())
        << "the active view is the first pane nested in the splitter";
    auto [pane, client] = PaneAndClient(child);
    EXPECT_FALSE(client.isEmpty());
    EXPECT_EQ(pane, client);

    // Grows the width by 37 and shrinks the height by 21, so the layout is checked in both
    // directions; processEvents delivers the resize before it is measured.
    child->GetSubWindow()->resize(child->GetSubWindow()->size() + QSize(37, -21));
    QApplication::processEvents();
    std::tie(pane, client) = PaneAndClient(child);
    EXPECT_EQ(pane, client) << "laid out again after a resize";
}

TEST_F(FrameLayoutTest, DocumentWindowTakesThePlaceAndSizeItWasCreatedWith)
{
    ASSERT_TRUE(Start());
    MainFrame()->ShowWindow(SW_SHOW);
    Idle();
    // A second template on the stack, built with PlacedChildFrame; LoadTemplate runs before
    // OpenDocumentFile uses it.
    CMultiDocTemplate placed(IDR_VANTOR_DOCTYPE, RuntimeClassOf<CVantorDoc>(), RuntimeClassOf<PlacedChildFrame>(),
                             RuntimeClassOf<CHelloView>());
    placed.LoadTemplate();
    CDocument* doc = placed.OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    Idle();
    auto* child = dynamic_cast<PlacedChildFrame*>(MainFrame()->MDIGetActive());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetSubWindow()->geometry(), QRect(12, 8, 300, 200));
    const auto [pane, client] = PaneAndClient(child);
    // With a single view there is no splitter, and the pane is inset 2 pixels on every side, so it
    // is 4 pixels narrower and 4 pixels shorter than the client area.
    EXPECT_EQ(pane, client.adjusted(2, 2, -2, -2)) << "a single view lies inside the sunken client edge";
    // Closes the document while the local template it came from is still alive.
    doc->OnCloseDocument();
    Idle();
}
