// The text of a freedesktop list of recent files (recently-used.xbel) as the
// places its entries lie, so that one entry can be put in or replaced while
// every other byte stays as it was.
//
// Each program that keeps the list reads what it understands and writes the
// rest back as it found it; a writer that rebuilt the whole list from what
// GLib's reader keeps would drop what that reader skips (an entry with no
// application it can read, an application whose count is no number) and
// would write it back in GLib's words, which in GLib 2.74 leave '&', '<' and
// '"' unescaped in an icon or a MIME type: a list no GLib program can read
// again. Only the entry being changed is written anew.
//
// The text is expected to be markup GLib has read already: the scanner
// follows elements, attributes, comments, CDATA, processing instructions and
// a document type, and checks no more than it needs to find its way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct XbelLayout {
    struct Entry {
        std::string href;   // the <bookmark> element's href, entities resolved
        std::size_t begin;  // its "<bookmark"
        std::size_t end;    // just after its "</bookmark>" (or its "/>")
    };
    std::size_t rootEnd = 0;     // just after the root element's start tag, "<xbel ...>"
    std::size_t closeStart = 0;  // where the root's end tag, "</xbel>", begins
    std::vector<Entry> entries;  // the root's <bookmark> children, in order
};

// Where `text`'s root and entries lie; nullopt when the text is not a list
// the scanner can follow (no <xbel> root, one that closes itself, a
// construct left open).
std::optional<XbelLayout> AfxScanXbel(std::string_view text);

// `text` with the entry whose href is `href` replaced by `element` (the whole
// "<bookmark ...>...</bookmark>"), or with `element` added as the root's last
// child when there is none, on a line of its own indented as GLib indents it.
std::string AfxXbelWithEntry(std::string_view text, const XbelLayout& layout, std::string_view href,
                             std::string_view element);
