// Path names as the document layer and the recent-file list use them.
//
// Paths are byte strings, as Linux keeps them; they are usually UTF-8, but a
// name with other bytes still works everywhere except in what the user reads,
// where AfxMenuLabelText shows each such byte as U+FFFD. Paths are compared
// exactly: `/home/ann/A` and `/home/ann/a` are two files.
//
// Only AfxResolvePath and AfxGetCurrentDirectory touch the file system; the
// others are pure.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The absolute, normalised form of `path`: a relative path is taken from
// `currentDir`, then `.`, `..` and doubled `/` are removed by looking at the
// text alone (`..` at the root stays at the root), and a trailing `/` is dropped.
// Empty when there is no answer: `path` empty, relative with a relative or empty
// `currentDir`, or the result longer than PATH_MAX allows or with a component
// longer than NAME_MAX.
std::string AfxFullPath(std::string_view path, std::string_view currentDir);

// The full path of a file as the document layer stores it: like AfxFullPath, but
// where the file exists its symbolic links are resolved too (realpath), so that
// one file has one name. A file that does not exist keeps its AfxFullPath form.
// nullopt where AfxFullPath gives no answer or the resolved name is too long.
std::optional<std::string> AfxResolvePath(std::string_view path, std::string_view currentDir);

// The process's working directory; empty when it cannot be known (it was
// removed, say).
std::string AfxGetCurrentDirectory();

// The file's name without its folder, extension kept: "/home/ann/plan.txt"
// gives "plan.txt". Trailing `/` are ignored; "/" and "" give "".
std::string AfxFileTitle(std::string_view path);

// The folder part of a full path: "/home/ann" for "/home/ann/plan.txt", "/" for
// "/plan.txt".
std::string AfxFileFolder(std::string_view fullPath);

// How many characters the user sees in `text`: code points of valid UTF-8,
// and one for each byte that is not part of a valid sequence.
std::size_t AfxDisplayLength(std::string_view text);

// The recent-file display name of `fullPath`, at most `maxLen` characters
// (AfxDisplayLength) where it can be made so:
// - the title alone when the file's folder is `currentDir`;
// - else the full path when it fits;
// - else the root and first folder, "/..." in place of as few of the following
//   folders as needed, and the trailing folders and title
//   ("/home/.../notes/plan.txt");
// - else (nothing fits, or no folder follows the first) the title alone,
//   whatever its length.
std::string AfxAbbreviateName(std::string_view fullPath, std::size_t maxLen, std::string_view currentDir);

// Whether `c` is a control character: C0 (U+0000-U+001F), DEL or C1
// (U+0080-U+009F).
constexpr bool AfxIsControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Whether UTF-8 `text` holds a control character (bytes that are not valid
// UTF-8 are none).
bool AfxHasControlCharacter(std::string_view text);

// `text` with each control character and each byte that is not valid UTF-8
// replaced by `replacement`.
std::string AfxReplaceControlCharacters(std::string_view text, std::string_view replacement);

// `text` made safe as a menu label: every `&` doubled (Qt reads one as the
// mnemonic mark), and each control character and each byte that is not valid
// UTF-8 shown as U+FFFD.
std::string AfxMenuLabelText(std::string_view text);
