// CFlyByPrompt: when a toolbar's fly-by prompt shows in the message pane.
//
// A button's prompt shows after the pointer rests 300 ms on it; at once when the
// pointer moves to another button while a prompt shows, and at once while a
// button is held down. Once a prompt shows, a check every 200 ms brings the idle
// prompt back when the pointer has left the buttons (or they were hidden) and
// none is held down; letting a button go brings it back at once.
//
// The prompt belongs to the buttons' widget, whose child it is; what it shows,
// and whether a button is held down, it asks its bar through the hooks.
#pragma once

#include <QObject>

#include <functional>

class QTimer;
class QWidget;

class CFlyByPrompt : public QObject {
public:
    struct Hooks {
        std::function<void(int)> showPrompt;  // of the button at this index
        std::function<void()> showIdle;       // the idle prompt ("Ready")
        std::function<bool()> isPressing;     // a button is held down
    };

    CFlyByPrompt(QWidget* buttons, Hooks hooks);

    // The pointer is over button `index` (-1: none). With `prompting` false (no
    // fly-by prompts, or a button held down) the button is only remembered.
    void Hover(int index, bool prompting);
    // Button `index` was pressed: its prompt shows at once.
    void Press(int index);
    // The pressed button was let go: the idle prompt comes back.
    void Release();
    // Fly-by prompts were turned off: nothing waits, and a prompt showing goes.
    void Stop();

private:
    void OnRested();
    void OnCheck();
    void ShowIdle();

    QWidget* m_buttons;
    Hooks m_hooks;
    QTimer* m_wait;   // the 300 ms rest before a prompt
    QTimer* m_check;  // the 200 ms check for the pointer's leaving
    int m_hot = -1;   // the button under the pointer
    bool m_shown = false;
};
