// CFrameClient: the client area of a frame window, the widget its panes are
// children of. Each change of its size lays the frame out again
// (CFrameWnd::RecalcLayout), which places the first pane over all of it.
#pragma once

#include <QWidget>

class CFrameClient : public QWidget {
public:
    explicit CFrameClient(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
