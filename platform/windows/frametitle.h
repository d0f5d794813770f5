// The title a frame shows with FWS_ADDTOTITLE, as a pure function.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// "App - Doc1" while a document is to be named (an active, not maximised
// document window with a document), else the frame's own title.
std::string AfxComposeFrameTitle(std::string_view frameTitle, std::optional<std::string_view> documentTitle);
