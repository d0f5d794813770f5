// CFrameClient: the client area of a frame window, the widget its panes are
// children of. Each change of its size lays the frame out again
// (CFrameWnd::RecalcLayout), which places the first pane over all of it, or
// inside the frame's sunken client edge, which the client area draws.
#pragma once

#include <QWidget>

class CFrameClient : public QWidget {
public:
    explicit CFrameClient(QWidget* parent = nullptr);

    static constexpr int kEdge = 2;  // the sunken client edge's width

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
