// CViewAccessible: a CView's window as assistive tools see it. A view that
// shows a document is a document named after its frame's title ("Vantor1"),
// so a screen reader says which document has the focus, and reads the text
// the view shows (CView::GetAccessibleText) through the text interface. A
// figure pane (CView::GetFigureName) is a graphic of the figure's name.
#pragma once

#include <QAccessibleWidget>

class CView;

class CViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CViewAccessible(QWidget* view);

    // The view, or null once it has gone.
    CView* View() const;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // --- The text interface: the view's text, read-only, nothing selected ----
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString ViewText() const;
};
