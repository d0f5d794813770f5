// The file dialogs, behind one seam that tests replace. The real dialogs are
// Qt's: "Open" wants an existing file, "Save As" asks before replacing one;
// both offer the one type "All Files (*.*)", which lists every file.
#pragma once

#include <functional>
#include <optional>
#include <string>

enum class FileDialogKind { Open, SaveAs };

// The chosen path, or nullopt when the user cancelled. `proposed` is the name
// (or path) the dialog starts with.
std::optional<std::string> AfxPromptFileName(FileDialogKind kind, const std::string& proposed);

using FileDialogHandler =
    std::function<std::optional<std::string>(FileDialogKind kind, const std::string& title, const std::string& proposed)>;
// Replaces the real dialogs; an empty handler restores them.
void AfxSetFileDialogHandler(FileDialogHandler handler);
