// What one repaint of a figure pane costs: a CXView or CYView (310 by 272
// unless --size says otherwise) in a plain window, painted through the
// platform's paint path (its device context and line rule), against a bare
// QWidget of the same size in the same kind of window drawing the same lines
// with QPainter::drawLine.
//
//   figure_repaint_bench --vantor|--bare [--figure x|y] [--size WxH] [--repaints N]
//                        [-platform offscreen|xcb]
//
// Each repaint is QWidget::repaint() on the pane, made through the one
// function figure_repaint_measured, so callgrind can count exactly those
// (--collect-atstart=no --toggle-collect=figure_repaint_measured); a few
// repaints before them warm the caches and load the fonts. The program prints
// the mean time per measured repaint. bench/figure_repaint.py runs both sides
// under callgrind and compares them.
#include "platform/core/stdids.h"
#include "platform/windows/createcontext.h"
#include "tests/widget/plainwnd.h"
#include "views/xview.h"
#include "views/yview.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int kInset = 10;
constexpr int kWarmUps = 5;

// The yardstick: the figure drawn the plain Qt way, on the same corners and
// centre as the views take.
class BareFigure : public QWidget {
public:
    BareFigure(QWidget* parent, bool y) : QWidget(parent), m_y(y) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int w = width(), h = height();
        if (m_y) {
            const QPoint centre(w / 2, h / 2);
            painter.drawLine(QPoint(0, 0), centre);
            painter.drawLine(centre, QPoint(w, 0));
            painter.drawLine(centre, QPoint(w / 2, h));
        } else {
            painter.drawLine(0, 0, w, h);
            painter.drawLine(w, 0, 0, h);
        }
    }

private:
    bool m_y;
};

}  // namespace

extern "C" __attribute__((noinline)) void figure_repaint_measured(QWidget* pane)
{
    pane->repaint();
}

int main(int argc, char** argv)
{
    bool vantor = false, bare = false, y = false;
    int repaints = 100;
    int width = 310, height = 272;
    bool usable = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--vantor") == 0)
            vantor = true;
        else if (std::strcmp(argv[i], "--bare") == 0)
            bare = true;
        else if (std::strcmp(argv[i], "--repaints") == 0 && i + 1 < argc)
            repaints = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--figure") == 0 && i + 1 < argc)
            y = std::strcmp(argv[++i], "y") == 0;
        else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
            usable = std::sscanf(argv[++i], "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
    }
    if (vantor == bare || !usable) {
        std::fprintf(stderr,
                     "usage: %s --vantor|--bare [--figure x|y] [--size WxH] [--repaints N] [-platform offscreen|xcb]\n",
                     argv[0]);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    // Both panes sit kInset pixels into a plain window on the window colour
    // and are erased to the view colour before each paint.
    CPlainWnd parent;
    if (!parent.Create({width + 2 * kInset, height + 2 * kInset})) {
        std::fputs("figure_repaint_bench: the window could not be created\n", stderr);
        return 1;
    }
    QWidget* pane = nullptr;
    if (vantor) {
        CView* view = y ? static_cast<CView*>(new CYView) : new CXView;
        CCreateContext context;
        if (!view->Create(WS_CHILD | WS_VISIBLE, {kInset, kInset, kInset + width, kInset + height}, &parent,
                          AFX_IDW_PANE_FIRST + 1, &context)) {
            std::fputs("figure_repaint_bench: the view could not be created\n", stderr);
            return 1;
        }
        pane = view->GetWidget();
    } else {
        pane = new BareFigure(parent.GetWidget(), y);
        pane->setBackgroundRole(QPalette::Base);
        pane->setAutoFillBackground(true);
        pane->setGeometry(kInset, kInset, width, height);
    }
    QWidget* window = parent.GetWidget();
    window->show();
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!window->windowHandle()->isExposed() && Clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!window->windowHandle()->isExposed()) {
        std::fputs("figure_repaint_bench: the window was never shown\n", stderr);
        return 1;
    }
    for (int i = 0; i < kWarmUps; ++i)
        pane->repaint();

    const auto start = Clock::now();
    for (int i = 0; i < repaints; ++i)
        figure_repaint_measured(pane);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    std::printf("%s: %d repaints of %s %dx%d on %s, %.1f us each\n", vantor ? "vantor" : "bare", repaints,
                y ? "Y" : "X", width, height, qPrintable(QGuiApplication::platformName()), us / repaints);
    parent.DestroyWindow();
    return 0;
}
