// Blanks trimmed off text read from files: ASCII white space (space, tab,
// line feed, vertical tab, form feed, carriage return), as the C locale's
// isspace has it; bytes of UTF-8 text beyond ASCII are never blanks.
#pragma once

#include <string_view>

constexpr bool AfxIsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr std::string_view AfxTrimmedLeft(std::string_view text)
{
    while (!text.empty() && AfxIsAsciiSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

constexpr std::string_view AfxTrimmed(std::string_view text)
{
    text = AfxTrimmedLeft(text);
    while (!text.empty() && AfxIsAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}
