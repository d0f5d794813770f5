/*
 * Splits a command's string into its status-bar prompt and its tooltip, cutting each to a
 * character limit without splitting a UTF-8 sequence, and loads either one by command number. The
 * name given to assistive tools is the tip, and the resource set's own accessible name is used
 * only when there is no tip.
 */
#include "platform/core/cmdstrings.h"

#include "platform/core/resourceset.h"

namespace {

// The first `count` characters of UTF-8 `text`: a character is a lead byte
// with the continuation bytes that follow it.
std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    // Counts lead bytes only, so "aé" with count 1 returns "a": the second lead byte, at index 1,
    // makes the count reach 1. A count of 0 returns an empty view.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation && characters++ == count)
            return text.substr(0, i);
    }
    // Fewer than `count + 1` characters: the whole text fits.
    return text;
}

}  // namespace

std::string AfxPromptOfCommandString(std::string_view text)
{
    // With no newline, find gives npos and substr keeps the whole text.
    return std::string(FirstCharacters(text.substr(0, text.find('\n')), kMaxPromptLength));
}

std::string AfxTipOfCommandString(std::string_view text)
{
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos)
        return {};
    std::string_view tip = text.substr(newline + 1);
    // "A\nB\nC" gives "B": anything after a second newline is dropped.
    tip = tip.substr(0, tip.find('\n'));
    return std::string(FirstCharacters(tip, kMaxTipLength));
}

std::string AfxLoadCommandPrompt(UINT id)
{
    const std::optional<std::string> text = AfxLoadString(id);
    return text ? AfxPromptOfCommandString(*text) : std::string();
}

std::string AfxLoadCommandTip(UINT id)
{
    const std::optional<std::string> text = AfxLoadString(id);
    return text ? AfxTipOfCommandString(*text) : std::string();
}

std::string AfxLoadCommandName(UINT id)
{
    // A string such as "Prompt\n" has an empty tip, so it also falls through to the accessible
    // name.
    if (std::string tip = AfxLoadCommandTip(id); !tip.empty())
        return tip;
    return AfxLoadAccessibleName(id).value_or(std::string());
}
