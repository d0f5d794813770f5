// CToolBarButtons: the button area inside a CToolBar's QToolBar. It takes the
// layout its bar computed (a row, a column, or wrapped rows under a floating
// palette's caption), paints the buttons as the bar's state says, and the
// caption with its close box, and tells the bar what the pointer does over the
// buttons. Presses on gaps and the caption are left to the QToolBar, which
// starts its dragging there.
#pragma once

#include "platform/bars/barlayout.h"

#include <QWidget>

class CToolBar;

class CToolBarButtons : public QWidget {
public:
    CToolBarButtons(CToolBar* owner, QWidget* parent);
    ~CToolBarButtons() override;

    // The bar, or null once it has gone: the window may outlive it a moment.
    CToolBar* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }

    void SetLayout(ToolBarLayout layout, ToolBarFlow flow);
    // Slot `index`'s rectangle; empty for a gap dropped at a row break.
    QRect ItemRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The button (not gap) at `pos`, or -1.
    int HitTest(QPoint pos) const;
    QRect CaptionRect() const;
    QRect CloseBoxRect() const;
    void PaintCaption(QPainter& p);
    void PaintButton(QPainter& p, int index, QRect r);

    CToolBar* m_owner;
    ToolBarLayout m_layout;
    ToolBarFlow m_flow = ToolBarFlow::Row;
    bool m_pressInside = false;  // the pressed button is under the pointer
    bool m_closePressed = false;
    bool m_closeInside = false;
};
