/*
 * Numbers a document's windows in the order they first appear and builds captions from those
 * numbers.
 */
#include "platform/windows/windownumbers.h"

#include <algorithm>

std::vector<WindowNumber> AfxNumberWindows(std::span<const void* const> frameOfView)
{
    std::vector<WindowNumber> windows;
    for (const void* frame : frameOfView) {
        // Example: frames A, B, A, C give A 1, B 2, C 3; frames A, A give A 0.
        const bool seen =
            std::any_of(windows.begin(), windows.end(), [frame](const WindowNumber& w) { return w.frame == frame; });
        if (!seen)
            windows.push_back({frame, int(windows.size()) + 1});
    }
    if (windows.size() == 1)
        windows.front().number = 0;
    return windows;
}

std::string AfxComposeCaption(std::string_view documentTitle, int windowNumber)
{
    std::string caption(documentTitle);
    // Number 0, or anything below it, leaves the title alone.
    if (windowNumber > 0)
        caption += ":" + std::to_string(windowNumber);
    return caption;
}
