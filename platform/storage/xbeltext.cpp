/*
 * Scans XBEL text by hand for where the root's start tag ends, where its end tag begins, and the
 * byte range and decoded href of each bookmark directly inside the root, so that one entry can be
 * spliced in while every other byte stays as it was. AfxScanXbel jumps from '<' to '<', letting
 * SkipOther step over comments, CDATA, processing instructions and document types and ReadTag read
 * element tags; text between tags is not examined. Anything it cannot follow fails the whole scan.
 * AfxXbelWithEntry uses the resulting layout to replace the matching entry or to insert a new one
 * before the closing tag.
 */
#include "platform/storage/xbeltext.h"

#include <cstdint>

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Only the four whitespace characters XML allows.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// `code` as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    // Chosen by how many bytes the code needs: é (0xE9) is below 0x800, so it becomes the two
    // bytes 0xC3 0xA9. Callers pass only 1 to 0x10FFFF, so four bytes are enough.
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xc0 | (code >> 6));
        out += char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += char(0xe0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    } else {
        out += char(0xf0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3f));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    }
}

// An attribute's value with its entities resolved; nullopt for an entity the
// markup does not know, which GLib would not have read either.
std::optional<std::string> Unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t at = 0; at < value.size();) {
        if (value[at] != '&') {
            out += value[at++];
            continue;
        }
        // An entity runs to the next ';'; an '&' with none after it fails.
        const std::size_t semicolon = value.find(';', at);
        if (semicolon == npos)
            return std::nullopt;
        const std::string_view name = value.substr(at + 1, semicolon - at - 1);
        at = semicolon + 1;
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            // Only a lowercase 'x' marks hexadecimal: "&#x41;" reads the digits "41" as 65, the
            // letter 'A'.
            const bool hex = name[1] == 'x';
            std::uint32_t code = 0;
            const std::string_view digits = name.substr(hex ? 2 : 1);
            // At most eight digits keep the value within 32 bits in either base, so it cannot
            // wrap.
            if (digits.empty() || digits.size() > 8)
                return std::nullopt;
            for (const char c : digits) {
                const int digit = c >= '0' && c <= '9'          ? c - '0'
                                  : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                : -1;
                if (digit < 0)
                    return std::nullopt;
                code = code * (hex ? 16 : 10) + std::uint32_t(digit);
            }
            // Zero and codes beyond the Unicode range are refused.
            if (code == 0 || code > 0x10ffff)
                return std::nullopt;
            AppendUtf8(out, code);
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// One start or end tag, read from its '<'.
struct Tag {
    bool closing = false;      // "</name>"
    bool selfClosing = false;  // "<name .../>"
    std::string_view name;
    std::optional<std::string_view> href;  // the raw value of an href attribute
    std::size_t end = npos;                // just after its '>'; npos: not a whole tag
};

// Reads the tag whose '<' is at `at`. Any form it does not accept returns with `end` left at npos,
// which the scan treats as failure.
Tag ReadTag(std::string_view text, std::size_t at)
{
    Tag tag;
    ++at;
    if (at < text.size() && text[at] == '/') {
        tag.closing = true;
        ++at;
    }
    const std::size_t nameStart = at;
    // A name runs up to whitespace, '/' or '>'.
    while (at < text.size() && !IsSpace(text[at]) && text[at] != '/' && text[at] != '>')
        ++at;
    tag.name = text.substr(nameStart, at - nameStart);
    for (;;) {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        // Running out of text, or a tag with no name, leaves the tag incomplete.
        if (at >= text.size() || tag.name.empty())
            return tag;
        if (text[at] == '>') {
            tag.end = at + 1;
            return tag;
        }
        if (text[at] == '/') {
            // A '/' is accepted only as "/>" ending a start tag.
            if (tag.closing || at + 1 >= text.size() || text[at + 1] != '>')
                return tag;
            tag.selfClosing = true;
            tag.end = at + 2;
            return tag;
        }
        // name = "value" or 'value'
        const std::size_t attributeStart = at;
        while (at < text.size() && !IsSpace(text[at]) && text[at] != '=' && text[at] != '>')
            ++at;
        const std::string_view attribute = text.substr(attributeStart, at - attributeStart);
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        // An end tag takes no attributes, and every attribute must be followed by '='.
        if (tag.closing || attribute.empty() || at >= text.size() || text[at] != '=')
            return tag;
        ++at;
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
            return tag;
        // The value runs to the next matching quote, so a '>' inside it does not end the tag.
        const std::size_t valueEnd = text.find(text[at], at + 1);
        if (valueEnd == npos)
            return tag;
        // Kept raw, with entities unresolved; a second href overwrites the first.
        if (attribute == "href")
            tag.href = text.substr(at + 1, valueEnd - at - 1);
        at = valueEnd + 1;
    }
}

// Just after a document type declaration starting at `at`, whose internal
// subset may hold '>' inside brackets and quotes; npos when it never ends.
std::size_t DoctypeEnd(std::string_view text, std::size_t at)
{
    // `at` is on "<!", so reading starts two characters on.
    int brackets = 0;
    for (at += 2; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            // After the jump `at` is on the closing quote, and the loop's increment moves past it.
            at = text.find(c, at + 1);
            if (at == npos)
                return npos;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            // A '>' inside the internal subset's brackets does not end the declaration.
            return at + 1;
        }
    }
    return npos;
}

// Just after the markup construct that is no element, starting at `at`
// (a comment, CDATA, a processing instruction or a document type); npos when
// it never ends, `at` itself when none starts there.
std::size_t SkipOther(std::string_view text, std::size_t at)
{
    // `rest` serves only the prefix tests; searches run on the whole text, so the positions
    // returned are absolute.
    const std::string_view rest = text.substr(at);
    const auto past = [&](std::string_view opener, std::string_view closer) {
        const std::size_t found = text.find(closer, at + opener.size());
        return found == npos ? npos : found + closer.size();
    };
    // Comments and CDATA are tested before the general "<!", which is left to mean a document
    // type.
    if (rest.starts_with("<!--"))
        return past("<!--", "-->");
    if (rest.starts_with("<![CDATA["))
        return past("<![CDATA[", "]]>");
    if (rest.starts_with("<?"))
        return past("<?", "?>");
    if (rest.starts_with("<!"))
        return DoctypeEnd(text, at);
    return at;
}

}  // namespace

std::optional<XbelLayout> AfxScanXbel(std::string_view text)
{
    XbelLayout layout;
    bool rootSeen = false;
    bool rootClosed = false;
    int depth = 0;  // of the next element: 0 the root, 1 its children
    std::optional<XbelLayout::Entry> entry;
    // Skipped constructs are stepped over wherever they stand, inside a bookmark too.
    for (std::size_t at = text.find('<'); at != npos; at = text.find('<', at)) {
        const std::size_t skipped = SkipOther(text, at);
        if (skipped == npos)
            return std::nullopt;
        if (skipped != at) {
            at = skipped;
            continue;
        }
        const Tag tag = ReadTag(text, at);
        // Any element tag after the root's end tag fails the scan.
        if (tag.end == npos || rootClosed)
            return std::nullopt;
        if (tag.closing) {
            // End tags are matched by depth alone; names are checked only for a bookmark at depth
            // 1 and for the root. In "<xbel><bookmark href='a'><info/></bookmark></xbel>", the
            // bookmark opens at depth 1 and raises it to 2, the self-closing info changes nothing,
            // and its end tag brings depth back to 1 and closes the entry.
            if (--depth < 0)
                return std::nullopt;
            if (depth == 1 && entry && tag.name == "bookmark") {
                entry->end = tag.end;
                layout.entries.push_back(std::move(*entry));
                entry.reset();
            } else if (depth == 0) {
                if (tag.name != "xbel")
                    return std::nullopt;
                layout.closeStart = at;
                rootClosed = true;
            }
        } else if (depth == 0) {
            // There must be exactly one root, named xbel and not self-closing.
            if (rootSeen || tag.name != "xbel" || tag.selfClosing)
                return std::nullopt;
            rootSeen = true;
            layout.rootEnd = tag.end;
            ++depth;
        } else {
            if (depth == 1 && tag.name == "bookmark") {
                // A bookmark with no href, or with one that cannot be decoded, fails the whole
                // scan.
                std::optional<std::string> href = tag.href ? Unescaped(*tag.href) : std::nullopt;
                if (!href)
                    return std::nullopt;
                // The end first marks the start tag's end; the bookmark's end tag moves it on, or
                // a self-closing tag keeps it.
                entry = XbelLayout::Entry{std::move(*href), at, tag.end};
                if (tag.selfClosing) {
                    layout.entries.push_back(std::move(*entry));
                    entry.reset();
                }
            }
            if (!tag.selfClosing)
                ++depth;
        }
        at = tag.end;
    }
    // Text whose root never closes fails, and so does text with no tags at all.
    if (!rootClosed)
        return std::nullopt;
    return layout;
}

// Replaces the first entry whose href matches with `element`, bytes before and after untouched;
// with no match, `element` goes on a line of its own, indented two spaces, just before the root's
// end tag.
std::string AfxXbelWithEntry(std::string_view text, const XbelLayout& layout, std::string_view href,
                             std::string_view element)
{
    std::string result;
    for (const XbelLayout::Entry& entry : layout.entries) {
        if (entry.href != href)
            continue;
        result.reserve(text.size() + element.size());
        result.append(text.substr(0, entry.begin)).append(element).append(text.substr(entry.end));
        return result;
    }
    const std::size_t at = layout.closeStart;
    result.append(text.substr(0, at));
    // A newline is added only when the text before the end tag does not already end with one; the
    // `at == 0` test keeps the index in range.
    if (at == 0 || text[at - 1] != '\n')
        result += '\n';
    result.append("  ").append(element).append("\n").append(text.substr(at));
    return result;
}
