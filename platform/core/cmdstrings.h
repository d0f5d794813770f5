// Command strings. The string whose number is a command's holds the command's
// status-bar prompt, a newline, and the tooltip of its toolbar button:
// "Save the active document\nSave". A string without a newline gives a prompt
// and no tip; a command without a string has neither.
#pragma once

#include "platform/core/types.h"

#include <cstddef>
#include <string>
#include <string_view>

// Limits in characters (UTF-8 sequences are never cut).
constexpr std::size_t kMaxPromptLength = 255;
constexpr std::size_t kMaxTipLength = 79;

// The text before the first newline, at most 255 characters.
std::string AfxPromptOfCommandString(std::string_view text);
// The text after the first newline up to the next, at most 79 characters;
// empty when there is no newline.
std::string AfxTipOfCommandString(std::string_view text);

// The same for command `id`, from the string table; empty without a string.
std::string AfxLoadCommandPrompt(UINT id);
std::string AfxLoadCommandTip(UINT id);
// What assistive tools call command `id`'s toolbar button: its tip, or for a
// button that shows none, the name the resource set gives it for them (a
// screen reader must say what the button is without a tip being shown).
std::string AfxLoadCommandName(UINT id);
