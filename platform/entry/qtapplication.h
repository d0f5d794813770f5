// CQtApplication: Qt's application object as the platform runs it. It sees
// each event once, as it is sent and before it is delivered, and tells the
// idle pass that something happened. An application-wide event filter would
// see a key again at every widget it travels up through, and every other
// filter's turn would come as often. Its layout runs left to right, also
// under Qt's -reverse switch.
#pragma once

#include <QApplication>

class CQtApplication : public QApplication {
public:
    CQtApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
