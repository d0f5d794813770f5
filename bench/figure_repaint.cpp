// What one repaint of a figure pane costs: a CXView at 310 by 272 in a plain
// window, painted through the platform's paint path (its device context and
// line rule), against a bare QWidget of the same size in the same kind of
// window drawing the same two lines with QPainter::drawLine.
//
//   figure_repaint_bench --vantor|--bare [--repaints N] [-platform offscreen|xcb]
//
// Each repaint is QWidget::repaint() on the pane, made through the one
// function figure_repaint_measured, so callgrind can count exactly those
// (--collect-atstart=no --toggle-collect=figure_repaint_measured); a few
// repaints before them warm the caches and load the fonts. The program prints
// the mean time per measured repaint. bench/figure_repaint.py runs both sides
// under callgrind and compares them.
#include "platform/windows/createcontext.h"
#include "platform/core/stdids.h"
#include "tests/widget/plainwnd.h"
#include "views/xview.h"

#include <QApplication>
#include <QPainter>
#include <QWindow>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int kWidth = 310;
constexpr int kHeight = 272;
constexpr int kInset = 10;
constexpr int kWarmUps = 5;

// The yardstick: the X drawn the plain Qt way.
class BareFigure : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawLine(0, 0, width(), height());
        painter.drawLine(width(), 0, 0, height());
    }
};

}  // namespace

extern "C" __attribute__((noinline)) void figure_repaint_measured(QWidget* pane)
{
    pane->repaint();
}

int main(int argc, char** argv)
{
    bool vantor = false, bare = false;
    int repaints = 100;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--vantor") == 0)
            vantor = true;
        else if (std::strcmp(argv[i], "--bare") == 0)
            bare = true;
        else if (std::strcmp(argv[i], "--repaints") == 0 && i + 1 < argc)
            repaints = std::max(1, std::atoi(argv[++i]));
    }
    if (vantor == bare) {
        std::fprintf(stderr, "usage: %s --vantor|--bare [--repaints N] [-platform offscreen|xcb]\n", argv[0]);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    // Both panes sit kInset pixels into a plain window on the window colour
    // and are erased to the view colour before each paint.
    CPlainWnd parent;
    if (!parent.Create({kWidth + 2 * kInset, kHeight + 2 * kInset})) {
        std::fputs("figure_repaint_bench: the window could not be created\n", stderr);
        return 1;
    }
    QWidget* pane = nullptr;
    if (vantor) {
        auto* view = new CXView;
        CCreateContext context;
        if (!view->Create(WS_CHILD | WS_VISIBLE, {kInset, kInset, kInset + kWidth, kInset + kHeight}, &parent,
                          AFX_IDW_PANE_FIRST + 1, &context)) {
            std::fputs("figure_repaint_bench: the view could not be created\n", stderr);
            return 1;
        }
        pane = view->GetWidget();
    } else {
        pane = new BareFigure(parent.GetWidget());
        pane->setBackgroundRole(QPalette::Base);
        pane->setAutoFillBackground(true);
        pane->setGeometry(kInset, kInset, kWidth, kHeight);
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
    std::printf("%s: %d repaints of %dx%d on %s, %.1f us each\n", vantor ? "vantor" : "bare", repaints, kWidth, kHeight,
                qPrintable(QGuiApplication::platformName()), us / repaints);
    parent.DestroyWindow();
    return 0;
}
