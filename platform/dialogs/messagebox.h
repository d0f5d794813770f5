// Message boxes: QMessageBox with the application name as title and an OK
// button. Tests replace the box with a handler that records what it was asked.
#pragma once

#include "platform/core/types.h"

#include <functional>
#include <string>

enum : UINT {
    MB_OK = 0x0000,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
};

int AfxMessageBox(const std::string& text, UINT type = MB_OK);
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK);

using MessageBoxHandler = std::function<int(const std::string& text, UINT type)>;
// Replaces the real box; an empty handler restores it.
void AfxSetMessageBoxHandler(MessageBoxHandler handler);
