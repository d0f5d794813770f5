/*
 * Installs the application style when it is built, then passes each delivered event to the idle
 * tracker before normal dispatch.
 */
#include "platform/application/qtapplication.h"

#include "platform/application/appstyle.h"
#include "platform/application/idlehook.h"

CQtApplication::CQtApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    AfxInstallApplicationStyle();
}

bool CQtApplication::notify(QObject* receiver, QEvent* event)
{
    AfxNoteEventForIdle(*event);
    return QApplication::notify(receiver, event);
}
