#include "platform/windows/frameclient.h"

#include "platform/windows/framewnd.h"

CFrameClient::CFrameClient(QWidget* parent) : QWidget(parent) {}

void CFrameClient::resizeEvent(QResizeEvent* event)
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromWidget(this)))
        frame->RecalcLayout();
    QWidget::resizeEvent(event);
}
