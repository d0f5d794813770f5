/*
 * Normalizes, resolves and shortens paths, and makes them fit for display. AfxFullPath works on
 * text alone, folding "." and ".." without touching the file system, while AfxResolvePath asks
 * realpath and falls back to the folder's real name for a missing file. The display helpers walk
 * UTF-8 with DecodeAt, and take each byte that starts no valid sequence as one character of its
 * own.
 */
#include "platform/storage/pathname.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// One step of strict UTF-8 decoding at `pos`: the code point and its length in
// bytes, or nullopt when the byte there does not start a valid sequence (an
// overlong form, a surrogate, a value past U+10FFFF, or a cut-off sequence).
struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

// `pos` must be below the text's size. Example: C3 A9 takes the two-byte branch, giving (0x03 <<
// 6) | 0x29 = 0xE9 with length 2.
std::optional<Decoded> DecodeAt(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80)
        return Decoded{b0, 1};

    std::size_t length = 0;
    unsigned char low = 0x80;  // range of the second byte
    unsigned char high = 0xBF;
    char32_t value = 0;
    // Leading bytes C0 and C1 are excluded because they could only form overlong two-byte
    // sequences.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        value = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        value = b0 & 0x0F;
        // After E0, a second byte of at least A0 rules out overlong forms; after ED, at most 9F
        // rules out surrogates.
        if (b0 == 0xE0)
            low = 0xA0;
        if (b0 == 0xED)
            high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        value = b0 & 0x07;
        // After F0, at least 90 rules out overlong forms; after F4, at most 8F stops at U+10FFFF.
        // F5 and above fall to the else branch.
        if (b0 == 0xF0)
            low = 0x90;
        if (b0 == 0xF4)
            high = 0x8F;
    } else {
        return std::nullopt;
    }
    if (pos + length > text.size())
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(i);
        // Only the second byte has the narrowed range; later bytes are plain continuation bytes.
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF))
            return std::nullopt;
        value = (value << 6) | (b & 0x3F);
    }
    return Decoded{value, length};
}

std::vector<std::string_view> SplitComponents(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    while (pos < path.size()) {
        // Empty components are dropped: "a//b/" gives {"a", "b"}.
        const std::size_t slash = path.find('/', pos);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > pos)
            parts.push_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

std::string JoinWithCurrentDir(std::string_view path, std::string_view currentDir)
{
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    std::string joined(currentDir);
    joined += '/';
    joined += path;
    return joined;
}

std::optional<std::string> RealPath(const std::string& path)
{
    // realpath writes up to PATH_MAX bytes, terminator included.
    char buffer[PATH_MAX];
    if (!::realpath(path.c_str(), buffer))
        return std::nullopt;
    return std::string(buffer);
}

}  // namespace

std::string AfxFullPath(std::string_view path, std::string_view currentDir)
{
    // An embedded NUL would cut the path short once passed to the system as a C string.
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return {};
    // A relative path needs an absolute current directory to be joined to.
    if (path.front() != '/' &&
        (currentDir.empty() || currentDir.front() != '/' || currentDir.find('\0') != std::string_view::npos))
        return {};

    const std::string joined = JoinWithCurrentDir(path, currentDir);
    std::vector<std::string_view> kept;
    for (std::string_view part : SplitComponents(joined)) {
        if (part == ".")
            continue;
        // ".." at the root stays there: "/../a" becomes "/a". This is textual, so a symbolic link
        // is not followed back.
        if (part == "..") {
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        // A component longer than NAME_MAX is refused rather than passed on.
        if (part.size() > NAME_MAX)
            return {};
        kept.push_back(part);
    }
    std::string result;
    for (std::string_view part : kept) {
        result += '/';
        result += part;
    }
    // When every component has been folded away, as with "/a/..", the result is the root.
    if (result.empty())
        result = "/";
    if (result.size() >= PATH_MAX)  // PATH_MAX counts the terminating NUL
        return {};
    return result;
}

std::optional<std::string> AfxResolvePath(std::string_view path, std::string_view currentDir)
{
    std::string full = AfxFullPath(path, currentDir);
    if (full.empty())
        return std::nullopt;

    // The kernel takes `..` after a symbolic link from the link's target, so
    // resolve the path as given rather than its textual normal form.
    const std::string joined = JoinWithCurrentDir(path, currentDir);
    errno = 0;
    if (auto resolved = RealPath(joined))
        return resolved;
    // For a name too long, no fallback is tried and the result is nullopt.
    if (errno == ENAMETOOLONG)
        return std::nullopt;

    // A file that does not exist (yet) still gets its folder's real name.
    const std::string title = AfxFileTitle(joined);
    // Trailing slashes are trimmed so that the folder and title split cleanly. Example:
    // "/tmp/new/" gives title "new" and folder "/tmp/", which resolves to "/tmp", giving
    // "/tmp/new".
    const std::string_view trimmed = std::string_view(joined).substr(0, joined.find_last_not_of('/') + 1);
    // With "." or "..", the folder/title split would not name the same file, so the textual form
    // is used instead.
    if (!title.empty() && title != "." && title != "..") {
        const std::string folder(trimmed.substr(0, trimmed.size() - title.size()));
        if (auto resolvedFolder = RealPath(folder.empty() ? std::string("/") : folder)) {
            std::string candidate = *resolvedFolder == "/" ? "/" + title : *resolvedFolder + "/" + title;
            if (candidate.size() >= PATH_MAX)
                return std::nullopt;
            return candidate;
        }
    }
    // Last resort: the textual normal form.
    return full;
}

std::string AfxGetCurrentDirectory()
{
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    // Empty when the current directory cannot be read, for example after it has been removed.
    return error ? std::string() : here.string();
}

std::string AfxFileTitle(std::string_view path)
{
    // Trailing slashes are ignored: "/a/b//" gives "b", and "/" gives "".
    const std::size_t last = path.find_last_not_of('/');
    if (last == std::string_view::npos)
        return {};
    path = path.substr(0, last + 1);
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string AfxFileFolder(std::string_view fullPath)
{
    // "/a" gives "/", and a name without a slash gives "".
    const std::size_t slash = fullPath.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    if (slash == 0)
        return "/";
    return std::string(fullPath.substr(0, slash));
}

// Counts code points; each invalid byte counts as one.
std::size_t AfxDisplayLength(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        const auto decoded = DecodeAt(text, pos);
        pos += decoded ? decoded->length : 1;
    }
    return count;
}

std::string AfxAbbreviateName(std::string_view fullPath, std::size_t maxLen, std::string_view currentDir)
{
    std::string title = AfxFileTitle(fullPath);
    // The current directory is normalized so that "/home/u/" compares equal to the folder
    // "/home/u".
    const std::string here = currentDir.empty() ? std::string() : AfxFullPath(currentDir, "/");
    // A document in the current directory shows its title alone, whatever its length.
    if (!here.empty() && AfxFileFolder(fullPath) == here)
        return title;
    if (AfxDisplayLength(fullPath) <= maxLen)
        return std::string(fullPath);

    // Components: the first folder, the folders after it, the title. "/..."
    // stands for the folders dropped, from the second one on, as few as will do.
    const std::vector<std::string_view> parts = SplitComponents(fullPath);
    // parts[0] is always kept and parts[1] always dropped, and more are dropped until the name
    // fits. Example: "/home/user/docs/a.txt" is 21 long; with maxLen 20, "/home/.../docs/a.txt" is
    // exactly 20.
    for (std::size_t firstKept = 2; firstKept < parts.size(); ++firstKept) {
        std::string candidate = "/";
        candidate += parts[0];
        candidate += "/...";
        for (std::size_t i = firstKept; i < parts.size(); ++i) {
            candidate += '/';
            candidate += parts[i];
        }
        if (AfxDisplayLength(candidate) <= maxLen)
            return candidate;
    }
    // When nothing fits, the title is returned alone, even if it is longer than maxLen.
    return title;
}

bool AfxHasControlCharacter(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const auto decoded = DecodeAt(text, pos);
        if (decoded && AfxIsControlCharacter(decoded->codePoint))
            return true;
        pos += decoded ? decoded->length : 1;
    }
    return false;
}

std::string AfxReplaceControlCharacters(std::string_view text, std::string_view replacement)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto decoded = DecodeAt(text, pos);
        // Each invalid byte becomes one replacement, so a cut-off sequence of three bytes shows
        // three.
        if (!decoded || AfxIsControlCharacter(decoded->codePoint))
            shown += replacement;
        else
            shown += text.substr(pos, decoded->length);
        pos += decoded ? decoded->length : 1;
    }
    return shown;
}

std::string AfxMenuLabelText(std::string_view text)
{
    std::string label;
    // "&&" shows a literal ampersand in a menu label instead of marking a mnemonic.
    for (const char c : AfxReplaceControlCharacters(text, kReplacement)) {
        if (c == '&')
            label += "&&";
        else
            label += c;
    }
    return label;
}
