/*
 * Appends " - " and the document title to the frame title when a document title is given.
 */
#include "platform/windows/frametitle.h"

std::string AfxComposeFrameTitle(std::string_view frameTitle, std::optional<std::string_view> documentTitle)
{
    std::string title(frameTitle);
    if (documentTitle) {
        title += " - ";
        title += *documentTitle;
    }
    return title;
}
