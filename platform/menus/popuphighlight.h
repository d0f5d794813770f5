// CPopupHighlight: tells which item of one popup menu is highlighted. Qt's
// menus signal an item taking the highlight but not the highlight leaving
// (onto a separator, off the menu) nor a popup opening with none, so the
// popup's own state is read once the events that may have moved it have been
// handled: a pointer move, a key, the popup showing or leaving.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;

class CPopupHighlight : public QObject {
public:
    // Watches `popup` (and goes with it); `report` gets the highlighted item, or
    // null for none, each time that changes while the popup shows.
    CPopupHighlight(QMenu* popup, std::function<void(QAction*)> report);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Schedule();
    void Check();

    QMenu* m_popup;
    std::function<void(QAction*)> m_report;
    bool m_scheduled = false;
    bool m_reported = false;  // since the popup last showed
    QPointer<QAction> m_last;
};
