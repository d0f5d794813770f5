// The MIME type of a document by its name alone, as the desktop's list of
// recent files records it.
#pragma once

#include <string>

// The type the shared MIME database gives the file name of `path` (the part
// after the last '/'), by its glob patterns only: the document is never opened
// or examined, since it may sit on a slow mount. "application/octet-stream"
// when no pattern matches. Safe on any thread.
std::string AfxMimeTypeFromName(const std::string& path);
