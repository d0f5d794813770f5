// Message boxes: QMessageBox with an OK button, titled with the program's
// name (the one the application object gave Qt's application object at
// start, QGuiApplication::applicationDisplayName). A box belongs to the
// window active now (modalloop.h), else to `owner`'s window while that shows.
// Tests replace the box with a handler that records what it was asked.
#pragma once

#include "platform/core/types.h"

#include <functional>
#include <string>

class CWnd;

enum : UINT {
    MB_OK = 0x0000,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
};

int AfxMessageBox(CWnd* owner, const std::string& text, UINT type = MB_OK);
int AfxMessageBox(CWnd* owner, UINT idPrompt, UINT type = MB_OK);

using MessageBoxHandler = std::function<int(const std::string& text, UINT type)>;
// Replaces the real box; an empty handler restores it.
void AfxSetMessageBoxHandler(MessageBoxHandler handler);
