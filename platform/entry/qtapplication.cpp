#include "platform/entry/qtapplication.h"

#include "platform/entry/appstyle.h"
#include "platform/entry/idlehook.h"

CQtApplication::CQtApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Left to right whatever Qt's -reverse asks: every text here is English,
    // and the panes, the bar, the toolbar and the status panes are laid out
    // from the left. Mirroring Qt's own parts alone would leave half a mirror.
    setLayoutDirection(Qt::LeftToRight);
    AfxInstallApplicationStyle();
}

bool CQtApplication::notify(QObject* receiver, QEvent* event)
{
    AfxNoteEventForIdle(receiver, *event);
    return QApplication::notify(receiver, event);
}
