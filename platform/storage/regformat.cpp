/*
 * Reads and writes single lines of the REGEDIT4 format. ReadLine trims a line and classifies it as
 * blank, section, value or other. Quoted names and strings are unescaped by TakeQuoted, must
 * decode as strict UTF-8, and must pass the storability checks. A DWORD needs exactly eight hex
 * digits. ValueLineText quotes, escapes and formats a value the same way, so a value line it
 * writes reads back with the same name and value.
 */
#include "platform/storage/regformat.h"

#include "platform/storage/pathname.h"
#include "platform/storage/trim.h"

#include <optional>
#include <string>

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
constexpr std::string_view kDwordPrefix = "dword:";

// C0, DEL and C1 all lie in the BMP, so checking each UTF-16 unit finds every one of them.
// Surrogate units never count as control characters.
bool HasControl(const QString& text)
{
    for (const QChar c : text) {
        if (AfxIsControlCharacter(c.unicode()))
            return true;
    }
    return false;
}

std::optional<QString> DecodeUtf8(std::string_view bytes)
{
    return RegFormat::FromUtf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// The unescaped bytes of the quoted string at the start of `text`, which is
// left just past the closing quote; nullopt when unterminated or with an
// escape other than \\ and \".
std::optional<std::string> TakeQuoted(std::string_view& text)
{
    // `text` is changed only on success. For example, `"a\"b"=x` gives the bytes a"b and leaves
    // `=x`.
    if (text.empty() || text.front() != '"')
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return bytes;
        }
        if (c == '\\') {
            // A backslash as the last character leaves the string unterminated.
            if (++i == text.size())
                return std::nullopt;
            c = text[i];
            if (c != '\\' && c != '"')
                return std::nullopt;
        }
        bytes += c;
    }
    return std::nullopt;
}

std::optional<QString> TakeName(std::string_view& text)
{
    const std::optional<std::string> bytes = TakeQuoted(text);
    if (!bytes)
        return std::nullopt;
    std::optional<QString> name = DecodeUtf8(*bytes);
    // A name is rejected when it is not valid UTF-8, is empty, holds '/' or holds a control
    // character.
    if (!name || !RegFormat::IsStorableName(*name))
        return std::nullopt;
    return name;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        // Only the text is folded to lower case, so the prefix must be given in lower case;
        // "DWORD:" then matches "dword:".
        const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        if (lower != prefix[i])
            return false;
    }
    return true;
}

// The value after '=': a quoted string or dword: with eight hex digits, and
// nothing after it.
QVariant ParseValue(std::string_view text)
{
    if (!text.empty() && text.front() == '"') {
        const std::optional<std::string> bytes = TakeQuoted(text);
        // Anything after the closing quote, such as a trailing comment, means the line holds no
        // value. ReadLine has already trimmed trailing blanks.
        if (!bytes || !text.empty())
            return {};
        const std::optional<QString> value = DecodeUtf8(*bytes);
        if (!value || !RegFormat::IsStorableString(*value))
            return {};
        return *value;
    }
    // "dword:0000002", which has seven digits, is rejected rather than read as a smaller number.
    if (!StartsWithNoCase(text, kDwordPrefix) || text.size() != kDwordPrefix.size() + 8)
        return {};
    quint32 number = 0;
    for (const char c : text.substr(kDwordPrefix.size())) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return {};
        // Eight digits of four bits each fill exactly 32 bits, so nothing overflows. For example,
        // "dword:0000ff02" gives 0xff02.
        number = number << 4 | quint32(digit);
    }
    return QVariant::fromValue(number);
}

// The section a "[Name]" line opens; empty for a line that names none we can
// use, so that the values under it are skipped.
QString SectionName(std::string_view line)
{
    if (line.size() < 2 || line.back() != ']')
        return {};
    // The text between the brackets is taken without trimming, so "[ A ]" names " A ". "[]" gives
    // an empty name, which fails IsStorableName.
    const std::optional<QString> name = DecodeUtf8(line.substr(1, line.size() - 2));
    if (!name || !RegFormat::IsStorableName(*name))
        return {};
    return *name;
}

QByteArray Quoted(const QString& text)
{
    QByteArray quoted = "\"";
    // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so only ASCII backslashes and
    // quotes are escaped.
    for (const char c : text.toUtf8()) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// The text after '=' for `value`; empty when the format cannot hold it.
QByteArray ValueAfterEquals(const QVariant& value)
{
    // Only QString and UInt are accepted. A signed int or any other type gives an empty result,
    // which ValueLineText passes on as "cannot hold".
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        return RegFormat::IsStorableString(text) ? Quoted(text) : QByteArray();
    }
    case QMetaType::UInt:
        // 255 gives "ff", padded to "000000ff", which makes "dword:000000ff".
        return QByteArray(kDwordPrefix.data(), qsizetype(kDwordPrefix.size())) +
               QByteArray::number(value.toUInt(), 16).rightJustified(8, '0');
    default:
        return {};
    }
}

}  // namespace

namespace RegFormat {

bool IsHeader(std::string_view line)
{
    // At most one byte order mark is stripped before trimming.
    if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        line.remove_prefix(kByteOrderMark.size());
    return AfxTrimmed(line) == kHeader;
}

Line ReadLine(std::string_view text)
{
    const std::string_view line = AfxTrimmed(text);
    if (line.empty())
        return {LineKind::Blank, {}, {}};
    // Any line starting with '[' is a section line, even when its name is unusable. SectionName
    // then gives an empty name.
    if (line.front() == '[')
        return {LineKind::Section, SectionName(line), {}};
    std::string_view rest = line;
    const std::optional<QString> name = TakeName(rest);
    rest = AfxTrimmedLeft(rest);
    // A default value (@=...) or a comment fails TakeName here, so it falls to Other.
    if (!name || rest.empty() || rest.front() != '=')
        return {};
    QVariant value = ParseValue(AfxTrimmedLeft(rest.substr(1)));
    if (!value.isValid())
        return {};
    return {LineKind::Value, *name, std::move(value)};
}

QByteArray SectionLineText(const QString& section)
{
    return '[' + section.toUtf8() + ']';
}

QByteArray ValueLineText(const QString& name, const QVariant& value)
{
    const QByteArray text = ValueAfterEquals(value);
    // The value is checked first; an unstorable name empties the line just the same.
    if (text.isEmpty() || !IsStorableName(name))
        return {};
    return Quoted(name) + '=' + text;
}

std::optional<QString> FromUtf8(QByteArrayView bytes)
{
    // fromUtf8 puts U+FFFD in place of a bad sequence, and the encoding of
    // U+FFFD never equals the bytes it replaced.
    QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

bool IsStorableName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && IsStorableString(name);
}

bool IsStorableString(const QString& value)
{
    // A QString can hold an unpaired surrogate, which has no UTF-8 form; isValidUtf16 rejects it.
    return QStringView(value).isValidUtf16() && !HasControl(value);
}

}  // namespace RegFormat
