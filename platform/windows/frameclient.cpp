/*
 * Lays its frame out again on each resize and draws the sunken client edge when the owning frame
 * has one.
 */
#include "platform/windows/frameclient.h"

#include "platform/drawing/edges.h"
#include "platform/windows/framewnd.h"

#include <QPainter>

CFrameClient::CFrameClient(QWidget* parent) : QWidget(parent) {}

void CFrameClient::resizeEvent(QResizeEvent* event)
{
    // Only a widget that maps to a CFrameWnd triggers the relayout.
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromWidget(this)))
        frame->RecalcLayout();
    QWidget::resizeEvent(event);
}

void CFrameClient::paintEvent(QPaintEvent*)
{
    auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromWidget(this));
    if (frame && frame->HasClientEdge()) {
        QPainter painter(this);
        AfxDrawSunkenEdge(painter, rect(), palette());
    }
}
