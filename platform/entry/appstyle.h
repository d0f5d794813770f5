// The application's style: the desktop's own, except that the buttons of
// dialog button rows (message boxes, file dialogs, Qt's questions inside them)
// show their text only. Some desktops' themes give those buttons stock
// pictures, a green arrow on OK and coloured balls on Yes and No, which have
// no place beside the classic toolbar.
#pragma once

// Makes it the application's style (QApplication::setStyle); Qt's application
// object does so as it is made, before any window.
void AfxInstallApplicationStyle();
