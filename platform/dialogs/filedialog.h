// The file dialogs, behind one seam that tests replace. The real dialogs are
// Qt's own widgets (QFileDialog, never the desktop's native one): "Open" wants
// an existing file; "Save As" wants an existing folder, refusing any other
// with a warning while it stays open, and asks before replacing a file. Both
// offer the one type "All Files (*.*)", which lists every file. Once the
// folder shown first has been read, the list's columns are as wide as what
// they show, the dialog widening for them as far as the screen allows. Qt's
// own dialog state is kept nowhere, so no QtProject.conf appears.
#pragma once

#include <functional>
#include <optional>
#include <string>

class CWnd;

enum class FileDialogKind { Open, SaveAs };

// The chosen path, or nullopt when the user cancelled. The dialog belongs to
// the window active now (modalloop.h), else to `owner`'s. `proposed` is the path
// the dialog starts with: the dialog shows its folder and offers its name;
// a path ending in '/' names a folder and offers no name. A bare name is
// offered in the dialog's own start folder.
std::optional<std::string> AfxPromptFileName(CWnd* owner, FileDialogKind kind, const std::string& proposed);

using FileDialogHandler = std::function<std::optional<std::string>(FileDialogKind kind, const std::string& title,
                                                                   const std::string& proposed)>;
// Replaces the real dialogs; an empty handler restores them.
void AfxSetFileDialogHandler(FileDialogHandler handler);
