// The panes under a dark theme. The views are erased to the palette's window
// colour; the greeting and the figures' stock black pen must follow its text
// colour, or they are black on a dark grey that hardly differs from it. A
// theme reaches a window as the application's palette (a platform theme such
// as GTK's Adwaita:dark, or qt6ct's colour scheme) or through a style sheet,
// and may change while the program runs.
#include "platform/core/stdids.h"
#include "platform/drawing/linerast.h"
#include "platform/windows/createcontext.h"
#include "tests/support/printers.h"
#include "tests/widget/plainwnd.h"
#include "views/helloview.h"
#include "views/xview.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr CSize kPane{200, 100};
constexpr int kInset = 10;

// WCAG's relative luminance and contrast ratio (1 to 21).
double Luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A greeting pane and an X pane side by side in a shown plain window, each
// kInset from the window's edges and from each other.
struct Panes {
    CPlainWnd parent;

    Panes()
    {
        EXPECT_TRUE(parent.Create({2 * kPane.cx + 3 * kInset, kPane.cy + 2 * kInset}));
        Add(CHelloView::runtimeClass, Greeting(), AFX_IDW_PANE_FIRST);
        Add(CXView::runtimeClass, Figure(), AFX_IDW_PANE_FIRST + 1);
        parent.GetWidget()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(parent.GetWidget()));
    }
    ~Panes() { parent.DestroyWindow(); }

    static CRect Greeting() { return {kInset, kInset, kInset + kPane.cx, kInset + kPane.cy}; }
    static CRect Figure()
    {
        const int left = 2 * kInset + kPane.cx;
        return {left, kInset, left + kPane.cx, kInset + kPane.cy};
    }

    // What the window shows on the screen.
    QImage Shown() const
    {
        QWidget* top = parent.GetWidget();
        return top->screen()->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Whether the X's pixels, and no other pixel of its pane, are `colour`.
    static bool FigureIn(const QImage& image, QRgb colour)
    {
        std::set<std::pair<int, int>> strokes;
        const CRect client{0, 0, kPane.cx, kPane.cy};
        for (const auto& [from, to] : {std::pair{CPoint{0, 0}, CPoint{kPane.cx, kPane.cy}},
                                       std::pair{CPoint{kPane.cx, 0}, CPoint{0, kPane.cy}}}) {
            for (const CPoint& p : AfxRasterizeLine(from, to, client))
                strokes.insert({p.x, p.y});
        }
        const CRect pane = Figure();
        for (int y = 0; y < kPane.cy; ++y) {
            for (int x = 0; x < kPane.cx; ++x) {
                if ((image.pixel(pane.left + x, pane.top + y) == colour) != (strokes.count({x, y}) == 1))
                    return false;
            }
        }
        return true;
    }

    // The colour of the greeting's pixel that stands out most from `background`.
    static QRgb GreetingInk(const QImage& image, QRgb background)
    {
        QRgb ink = background;
        const CRect pane = Greeting();
        for (int y = pane.top; y < pane.bottom; ++y) {
            for (int x = pane.left; x < pane.right; ++x) {
                if (Contrast(image.pixel(x, y), background) > Contrast(ink, background))
                    ink = image.pixel(x, y);
            }
        }
        return ink;
    }

    void Add(const CRuntimeClass& cls, const CRect& rect, UINT id)
    {
        auto* view = dynamic_cast<CView*>(cls.CreateObject());
        CCreateContext context;
        if (!view || !view->Create(WS_CHILD | WS_VISIBLE, rect, &parent, id, &context))
            ADD_FAILURE() << "the view was not created";
    }
};

}  // namespace

// Regression: under a dark theme the greeting and the X stayed black, at a
// contrast of about 1.35:1 against the dark window colour. They now take the
// theme's text colour, at once when the theme changes while the panes show,
// and the X keeps exactly its pixels; back on the light theme they are black
// again.
TEST(ViewColours, GreetingAndFigureFollowADarkThemeWhileShown)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    struct Row {
        const char* name;
        std::function<void()> apply;
        std::function<void()> undo;
        QRgb window;
        QRgb text;
    };
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    for (const auto& [role, colour] : {std::pair{QPalette::Window, qRgb(0x35, 0x35, 0x35)},
                                       {QPalette::WindowText, qRgb(0xee, 0xee, 0xec)},
                                       {QPalette::Base, qRgb(0x24, 0x24, 0x24)},
                                       {QPalette::Text, qRgb(0xee, 0xee, 0xec)}}) {
        dark.setColor(role, QColor(colour));
    }
    const std::vector<Row> rows = {
        {"a dark application palette", [&] { QApplication::setPalette(dark); },
         [&] { QApplication::setPalette(light); }, qRgb(0x24, 0x24, 0x24), qRgb(0xee, 0xee, 0xec)},
        {"a dark style sheet", [] { qApp->setStyleSheet("* { background-color: #2b2b2b; color: #e8e8e8; }"); },
         [] { qApp->setStyleSheet({}); }, qRgb(0x2b, 0x2b, 0x2b), qRgb(0xe8, 0xe8, 0xe8)},
    };
    ASSERT_EQ(light.color(QPalette::Base).rgb(), white) << "the tests' light theme";
    ASSERT_EQ(light.color(QPalette::Text).rgb(), black);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Panes panes;
        ASSERT_TRUE(QTest::qWaitFor([&] { return Panes::FigureIn(panes.Shown(), black); }));

        row.apply();
        const bool repainted = QTest::qWaitFor([&] { return Panes::FigureIn(panes.Shown(), row.text); });
        const QImage shown = panes.Shown();
        row.undo();
        EXPECT_TRUE(repainted) << "the X in the text colour, exactly where it was";
        const QRgb window = shown.pixel(Panes::Greeting().right - 1, Panes::Greeting().bottom - 1);
        EXPECT_EQ(window, row.window) << "the panes on the theme's window colour";
        EXPECT_GE(Contrast(row.text, window), 4.5);
        const QRgb ink = Panes::GreetingInk(shown, window);
        EXPECT_GE(Contrast(ink, window), 4.5) << "the greeting's strongest pixel is " << std::hex << ink;

        EXPECT_TRUE(QTest::qWaitFor([&] { return Panes::FigureIn(panes.Shown(), black); })) << "back to black";
    }
}
