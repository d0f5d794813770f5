// CToolBarButtons: the button area inside a CToolBar's QToolBar. It takes the
// layout its bar computed (a row, a column, or wrapped rows under a floating
// palette's caption), paints the buttons as the bar's state says, and the
// caption with its close box, and tells the bar what the pointer does over the
// buttons. Presses on gaps and the caption are left to the QToolBar, which
// starts its dragging there.
//
// What it asks of its bar and tells it goes through its callbacks, as the
// fly-by prompt's hooks do; it knows nothing else of the bar.
#pragma once

#include "platform/bars/barlayout.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class CToolBarBitmap;

class CToolBarButtons : public QWidget {
public:
    // How a button shows.
    struct Face {
        int image = -1;  // its cell in the bitmap; -1: none
        bool enabled = true;
        bool checked = false;
    };
    struct Callbacks {
        // Asked as the buttons are painted and hit: the face of slot `index`
        // (nullopt for a gap or past the last slot), the button held down
        // (-1: none) and a button's tooltip (empty: none).
        std::function<std::optional<Face>(int index)> face;
        std::function<int()> pressed;
        std::function<std::string(int index)> tip;
        // Told: the pointer is over button `index` (-1: none), a button was
        // pressed or let go (`inside`: over it), the palette's close box was
        // clicked, the palette changed (the images want new colours), and the
        // area is going, with the bar's window.
        std::function<void(int index)> hover;
        std::function<void(int index)> press;
        std::function<void(int index, bool inside)> release;
        std::function<void()> close;
        std::function<void()> recolor;
        std::function<void()> destroyed;
    };

    CToolBarButtons(QWidget* parent, Callbacks callbacks);
    ~CToolBarButtons() override;

    // Whether the bar is still there: the window may outlive it a moment.
    bool Attached() const { return m_attached; }
    // The bar goes first: nothing is asked or told from now on.
    void Detach();

    // The images the faces name, `imageSize` each; the buttons are as large
    // as AfxToolBarButtonSize makes them.
    void SetImages(CToolBarBitmap* bitmap, CSize imageSize);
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
    int Pressed() const { return m_attached ? m_callbacks.pressed() : -1; }
    QRect CaptionRect() const;
    QRect CloseBoxRect() const;
    void PaintCaption(QPainter& p);
    void PaintButton(QPainter& p, int index, const Face& face, QRect r);

    Callbacks m_callbacks;
    bool m_attached = true;
    CToolBarBitmap* m_bitmap = nullptr;
    CSize m_imageSize{16, 15};
    ToolBarLayout m_layout;
    ToolBarFlow m_flow = ToolBarFlow::Row;
    bool m_pressInside = false;  // the pressed button is under the pointer
    bool m_closePressed = false;
    bool m_closeInside = false;
};
