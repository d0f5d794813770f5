// Numbering of a document's windows and the captions that follow, as pure
// functions. A document shown in one window shows its title; shown in several,
// each caption carries ":" and the window's number.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// `frameOfView` names, for each view in the document's view list that is
// visible, the window it lies in. Windows are numbered from 1 in the order
// their first view appears; when only one window is counted its number is 0.
// Returns the distinct windows in that order with their numbers.
struct WindowNumber {
    const void* frame;
    int number;
};
std::vector<WindowNumber> AfxNumberWindows(std::span<const void* const> frameOfView);

// "Doc1" for number 0, "Doc1:2" for number 2.
std::string AfxComposeCaption(std::string_view documentTitle, int windowNumber);
