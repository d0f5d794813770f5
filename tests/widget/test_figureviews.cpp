// The figure views' pixels, rendered through the platform's real paint path:
// each view lives in a plain window, 10 pixels in from its corner, and the
// whole window is grabbed, so a pixel painted outside the pane shows too.
// Also CDC::LineTo on its own, since the figures stand on it.
#include "platform/core/qtconvert.h"
#include "platform/core/stdids.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/linerast.h"
#include "platform/windows/createcontext.h"
#include "tests/support/printers.h"
#include "tests/widget/plainwnd.h"
#include "views/xview.h"
#include "views/yview.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

struct Segment {
    CPoint from, to;
};

constexpr int kInset = 10;

// A view of `cls` as the right pane of a document window would hold it, at
// (kInset, kInset) in a window kInset larger on every side. The window owns
// the view: destroying it destroys the view's window, and the view deletes
// itself.
struct FigureWindow {
    CPlainWnd parent;
    CView* view = nullptr;

    FigureWindow(const CRuntimeClass& cls, CSize size)
    {
        EXPECT_TRUE(parent.Create({size.cx + 2 * kInset, size.cy + 2 * kInset}));
        view = dynamic_cast<CView*>(cls.CreateObject());
        CCreateContext context;
        const CRect pane{kInset, kInset, kInset + size.cx, kInset + size.cy};
        if (!view || !view->Create(WS_CHILD | WS_VISIBLE, pane, &parent, AFX_IDW_PANE_FIRST + 1, &context))
            ADD_FAILURE() << "the view was not created";
    }
    ~FigureWindow() { parent.DestroyWindow(); }

    QImage Grab() const { return parent.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

PixelSet PixelsOfColour(const QImage& image, QRgb colour)
{
    PixelSet set;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                set.insert({x, y});
        }
    }
    return set;
}

// The pixels the rule gives the segments, kept to `clip` and moved by `offset`.
PixelSet RulePixels(const std::vector<Segment>& segments, const CRect& clip, CPoint offset)
{
    PixelSet set;
    for (const Segment& s : segments) {
        for (const CPoint& p : AfxRasterizeLine(s.from, s.to, clip))
            set.insert({p.x + offset.x, p.y + offset.y});
    }
    return set;
}

std::string Describe(const PixelSet& set)
{
    std::ostringstream out;
    out << set.size() << " pixel(s)";
    int shown = 0;
    for (const auto& [x, y] : set) {
        out << (shown == 0 ? ": " : ", ") << "(" << x << ", " << y << ")";
        if (++shown == 6) {
            out << ", ...";
            break;
        }
    }
    return out.str();
}

// Every pixel of `expected` is `colour` and no other pixel is.
void ExpectExactly(const QImage& image, QRgb colour, const PixelSet& expected)
{
    const PixelSet actual = PixelsOfColour(image, colour);
    PixelSet missing, extra;
    for (const auto& p : expected) {
        if (!actual.count(p))
            missing.insert(p);
    }
    for (const auto& p : actual) {
        if (!expected.count(p))
            extra.insert(p);
    }
    EXPECT_TRUE(missing.empty()) << "missing " << Describe(missing);
    EXPECT_TRUE(extra.empty()) << "painted besides " << Describe(extra);
}

const QRgb kBlack = qRgb(0, 0, 0);

bool IsBlack(const QImage& image, CPoint p)
{
    return image.valid(p.x, p.y) && image.pixel(p.x, p.y) == kBlack;
}

}  // namespace

// The splitter creates the figures by their class records, and the View
// menu's check marks tell them apart by the same records.
TEST(FigureViews, ClassRecords)
{
    const CRuntimeClass& x = CXView::runtimeClass;
    const CRuntimeClass& y = CYView::runtimeClass;
    struct Row {
        const CRuntimeClass& cls;
        const char* name;
        const CRuntimeClass& other;
    };
    for (const Row& row : {Row{x, "CXView", y}, Row{y, "CYView", x}}) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.cls.m_lpszClassName, row.name);
        std::unique_ptr<CObject> object(row.cls.CreateObject());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetRuntimeClass(), &row.cls);
        EXPECT_TRUE(object->IsKindOf(&CView::runtimeClass));
        EXPECT_FALSE(object->IsKindOf(&row.other));
    }
}

// The worked examples: each figure is exactly the pixels of its segments that
// fall inside the pane, every segment's first pixel is drawn where it lies in
// the pane, and no end pixel is drawn unless it is another segment's.
TEST(FigureViews, WorkedExamples)
{
    struct Row {
        const char* name;
        const CRuntimeClass& cls;
        CSize size;
        std::vector<Segment> segments;
    };
    const std::vector<Row> rows = {
        {"X, 200 by 100", CXView::runtimeClass, {200, 100}, {{{0, 0}, {200, 100}}, {{200, 0}, {0, 100}}}},
        {"Y, 200 by 100",
         CYView::runtimeClass,
         {200, 100},
         {{{0, 0}, {100, 50}}, {{100, 50}, {200, 0}}, {{100, 50}, {100, 100}}}},
        {"X, 201 by 101", CXView::runtimeClass, {201, 101}, {{{0, 0}, {201, 101}}, {{201, 0}, {0, 101}}}},
        {"Y, 201 by 101",
         CYView::runtimeClass,
         {201, 101},
         {{{0, 0}, {100, 50}}, {{100, 50}, {201, 0}}, {{100, 50}, {100, 101}}}},
        {"X, 0 by 0", CXView::runtimeClass, {0, 0}, {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}}},
        {"Y, 0 by 0", CYView::runtimeClass, {0, 0}, {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FigureWindow window(row.cls, row.size);
        const QImage image = window.Grab();
        const CRect pane{0, 0, row.size.cx, row.size.cy};
        const PixelSet figure = RulePixels(row.segments, pane, {kInset, kInset});
        if (row.size.cx > 0 && row.size.cy > 0) {
            EXPECT_FALSE(figure.empty());
        }
        ExpectExactly(image, kBlack, figure);
        for (const Segment& s : row.segments) {
            const CPoint start{s.from.x + kInset, s.from.y + kInset};
            const CPoint end{s.to.x + kInset, s.to.y + kInset};
            if (s.from.x < row.size.cx && s.from.y < row.size.cy) {
                EXPECT_TRUE(IsBlack(image, start)) << "first pixel (" << s.from.x << ", " << s.from.y << ")";
            }
            if (!figure.count({end.x, end.y})) {
                EXPECT_FALSE(IsBlack(image, end)) << "end pixel (" << s.to.x << ", " << s.to.y << ")";
            }
        }
    }
}

TEST(FigureViews, OddYStemEndsAtTheLastRow)
{
    FigureWindow window(CYView::runtimeClass, {201, 101});
    const QImage image = window.Grab();
    EXPECT_TRUE(IsBlack(image, {100 + kInset, 50 + kInset}));
    EXPECT_TRUE(IsBlack(image, {100 + kInset, 100 + kInset}));
    EXPECT_FALSE(IsBlack(image, {100 + kInset, 101 + kInset}));
}

// A collapsed right pane is 0 pixels wide but keeps its height: nothing of the
// figure may show, and painting must not fail.
TEST(FigureViews, ZeroSizedPaneDrawsNothing)
{
    for (const CRuntimeClass* cls : {&CXView::runtimeClass, &CYView::runtimeClass}) {
        for (const CSize size : {CSize{0, 0}, CSize{0, 120}, CSize{120, 0}}) {
            SCOPED_TRACE(testing::Message() << cls->m_lpszClassName << ", " << size.cx << " by " << size.cy);
            FigureWindow window(*cls, size);
            ExpectExactly(window.Grab(), kBlack, {});
        }

        // With no area every line is from (0, 0) to (0, 0): nothing is drawn
        // even on a device with room to spare, which nothing clips.
        SCOPED_TRACE(testing::Message() << cls->m_lpszClassName << " painted directly");
        FigureWindow window(*cls, {0, 0});
        QImage image(50, 50, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            CDC dc(&painter);
            window.view->OnDraw(&dc);
        }
        ExpectExactly(image, kBlack, {});
    }
}

// What was selected before OnDraw is selected after it, and the figure is
// drawn with the black pen whatever was selected.
TEST(FigureViews, PenSelectedBeforeIsSelectedAfter)
{
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    for (const CRuntimeClass* cls : {&CXView::runtimeClass, &CYView::runtimeClass}) {
        SCOPED_TRACE(cls->m_lpszClassName);
        FigureWindow window(*cls, {60, 40});
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            CDC dc(&painter);
            dc.SelectObject(&red);
            window.view->OnDraw(&dc);
            EXPECT_EQ(dc.GetCurrentPen(), &red);
        }
        EXPECT_TRUE(IsBlack(image, {0, 0}));
        EXPECT_TRUE(PixelsOfColour(image, qRgb(255, 0, 0)).empty());
    }
}

// What the user sees after the pane is resized: the window's backing store
// holds the figure at the new size and nothing of the old one, neither inside
// the smaller pane nor where the pane used to reach.
TEST(FigureViews, ResizeLeavesNothingOfTheOldFigure)
{
    struct Row {
        const CRuntimeClass& cls;
        std::vector<Segment> resized;  // the figure at 160 by 90
    };
    const std::vector<Row> rows = {
        {CXView::runtimeClass, {{{0, 0}, {160, 90}}, {{160, 0}, {0, 90}}}},
        {CYView::runtimeClass, {{{0, 0}, {80, 45}}, {{80, 45}, {160, 0}}, {{80, 45}, {80, 90}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cls.m_lpszClassName);
        FigureWindow window(row.cls, {200, 100});
        QWidget* top = window.parent.GetWidget();
        top->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        const auto shown = [top] {
            return top->screen()->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return !PixelsOfColour(shown(), kBlack).empty(); }));

        window.view->GetWidget()->resize(160, 90);
        const PixelSet wanted = RulePixels(row.resized, {0, 0, 160, 90}, {kInset, kInset});
        EXPECT_TRUE(QTest::qWaitFor([&] { return PixelsOfColour(shown(), kBlack) == wanted; }));
        ExpectExactly(shown(), kBlack, wanted);
    }
}

// Regression: LineTo stood on QPainter::drawLine with a flat cap, which drew a
// line's end pixel and dropped its start when it ran right to left or bottom
// to top. Every direction now draws its start pixel, leaves out its end pixel
// and paints exactly the rule's pixels, in the selected pen's colour.
TEST(DeviceContext, LineToKeepsStartAndDropsEndInEveryDirection)
{
    const CPoint centre{20, 20};
    const std::vector<CPoint> ends = {{35, 20}, {5, 20}, {20, 35}, {20, 5}, {35, 35}, {5, 5},
                                      {35, 5},  {5, 35}, {35, 26}, {5, 14}, {26, 35}, {14, 5},
                                      {35, 12}, {5, 27}, {9, 34},  {31, 6}, {21, 20}, {20, 19}};
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    for (const CPoint& end : ends) {
        for (const auto& [from, to] : {std::pair{centre, end}, std::pair{end, centre}}) {
            SCOPED_TRACE(testing::Message()
                         << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")");
            for (const bool stockPen : {true, false}) {
                QImage image(41, 41, QImage::Format_RGB32);
                image.fill(Qt::white);
                {
                    QPainter painter(&image);
                    CDC dc(&painter);
                    if (!stockPen)
                        dc.SelectObject(&red);
                    dc.MoveTo(from.x, from.y);
                    EXPECT_TRUE(dc.LineTo(to.x, to.y));
                }
                const QRgb colour = stockPen ? kBlack : qRgb(255, 0, 0);
                EXPECT_EQ(image.pixel(from.x, from.y), colour);
                EXPECT_NE(image.pixel(to.x, to.y), colour);
                ExpectExactly(image, colour, RulePixels({{from, to}}, {0, 0, 41, 41}, {0, 0}));
            }
        }
    }
}

// LineTo continues from where the last line ended; lines running off the
// device paint what lies on it.
TEST(DeviceContext, LineToMovesTheCurrentPosition)
{
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CDC dc(&painter);
        EXPECT_EQ(dc.MoveTo(-10, 5), (CPoint{0, 0}));
        dc.LineTo(12, 5);
        dc.LineTo(12, 40);
        EXPECT_EQ(dc.MoveTo(0, 0), (CPoint{12, 40}));
    }
    ExpectExactly(image, kBlack, RulePixels({{{-10, 5}, {12, 5}}, {{12, 5}, {12, 40}}}, {0, 0, 30, 30}, {0, 0}));
}

// A strip exposed by a moving bar: the figure's pixels inside it are exactly a
// full paint's, through the real paint event, and a device context told of the
// strip rasterises nothing outside it (a painter with no clip shows all it
// drew).
TEST(FigureViews, PartialExposureDrawsWhatAFullPaintDrawsThere)
{
    const CSize size{310, 272};
    const std::vector<CRect> strips = {{100, 0, 110, 272}, {0, 130, 310, 140}, {300, 262, 310, 272}, {0, 0, 1, 1}};
    for (const CRuntimeClass* cls : {&CXView::runtimeClass, &CYView::runtimeClass}) {
        FigureWindow window(*cls, size);
        QWidget* pane = window.view->GetWidget();
        QImage full(size.cx, size.cy, QImage::Format_RGB32);
        full.fill(Qt::white);
        pane->render(&full);
        const PixelSet figure = PixelsOfColour(full, kBlack);
        ASSERT_FALSE(figure.empty());
        for (const CRect& strip : strips) {
            SCOPED_TRACE(testing::Message() << cls->m_lpszClassName << ", strip " << strip.left << ", " << strip.top
                                            << ", " << strip.right << ", " << strip.bottom);
            PixelSet inside;
            for (const auto& [x, y] : figure) {
                if (x >= strip.left && x < strip.right && y >= strip.top && y < strip.bottom)
                    inside.insert({x, y});
            }

            QImage painted(size.cx, size.cy, QImage::Format_RGB32);
            painted.fill(Qt::white);
            pane->render(&painted, ToQRect(strip).topLeft(), QRegion(ToQRect(strip)));
            ExpectExactly(painted, kBlack, inside);

            QImage direct(size.cx, size.cy, QImage::Format_RGB32);
            direct.fill(Qt::white);
            {
                QPainter painter(&direct);
                CDC dc(&painter, &strip);
                window.view->OnDraw(&dc);
            }
            ExpectExactly(direct, kBlack, inside);
        }
    }
}
