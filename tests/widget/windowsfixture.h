// A shown main window of a known size with document windows made by File New,
// for the tests of what happens among several document windows.
#pragma once

#include "appfixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <string>
#include <vector>

class DocumentWindowsFixture : public VantorAppTest {
protected:
    // Starts with the start's document window in a shown 900 by 700 main
    // window, then makes `count` windows in all with File New.
    void StartWithWindows(int count)
    {
        ASSERT_TRUE(Start());
        QWidget* main = MainFrame()->GetWidget();
        main->resize(900, 700);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        while (int(Windows().size()) < count)
            Send(ID_FILE_NEW);
        ASSERT_EQ(int(Windows().size()), count);
    }

    QMdiArea* Client() const { return MainFrame()->GetMDIClient(); }
    std::vector<QMdiSubWindow*> Windows(QMdiArea::WindowOrder order = QMdiArea::CreationOrder) const
    {
        const QList<QMdiSubWindow*> list = Client()->subWindowList(order);
        return {list.begin(), list.end()};
    }
    static std::string Title(const QMdiSubWindow* sub) { return sub ? sub->windowTitle().toStdString() : "<none>"; }
};
