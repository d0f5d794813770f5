/*
 * Reads and writes the REGEDIT4 text behind a QSettings custom format. Parse walks the text line
 * by line, keeping the current section and handing each quoted line to ParseValueLine, which needs
 * both TakeName and ParseValue to succeed. Serialise groups the keys by section and writes them
 * through Quoted and ValueText. Both directions apply IsStorableName and IsStorableString.
 * ReadDevice and WriteDevice adapt the two to QIODevice and enforce kMaxFileSize, and
 * SettingsFormat registers them once.
 */
#include "platform/regformat.h"

#include <QtCore/qfiledevice.h>
#include <QtCore/qmap.h>
#include <QtCore/qstring.h>

#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
constexpr std::string_view kDwordPrefix = "dword:";

// '\r' counts as a blank so that CR LF line ends are trimmed with the other blanks; '\n' never
// reaches here, because Parse splits lines on it.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view TrimmedLeft(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view Trimmed(std::string_view text)
{
    text = TrimmedLeft(text);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Covers C0 (tab and newline included), DEL and C1 as UTF-16 units; IsStorableString rejects any
// string holding one.
bool IsControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool HasControl(const QString& text)
{
    for (const QChar c : text) {
        if (IsControl(c.unicode()))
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
    if (text.empty() || text.front() != '"')
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        // Example: for "a\"b"=1 the escaped quote is kept as a byte, the next bare quote ends the
        // string, the bytes are a"b and text becomes =1.
        if (c == '"') {
            text.remove_prefix(i + 1);
            return bytes;
        }
        if (c == '\\') {
            // A backslash as the last character has nothing to escape, so the string counts as
            // unterminated.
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

// Unescapes first, then checks UTF-8 and the name rules on the decoded text, so a name may hold an
// escaped quote but never a control character or '/'.
std::optional<QString> TakeName(std::string_view& text)
{
    const std::optional<std::string> bytes = TakeQuoted(text);
    if (!bytes)
        return std::nullopt;
    std::optional<QString> name = DecodeUtf8(*bytes);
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

// Only `text` is lowered, so `prefix` must be written in lower case; "DWORD:" and "Dword:" both
// match kDwordPrefix.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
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
    // A string must fill the rest of the line: anything left after the closing quote, such as a
    // trailing comment, drops the value.
    if (!text.empty() && text.front() == '"') {
        const std::optional<std::string> bytes = TakeQuoted(text);
        if (!bytes || !text.empty())
            return {};
        const std::optional<QString> value = DecodeUtf8(*bytes);
        if (!value || !RegFormat::IsStorableString(*value))
            return {};
        return *value;
    }
    // The value must be exactly 14 characters, so "dword:2" and a nine-digit number are both
    // rejected.
    if (!StartsWithNoCase(text, kDwordPrefix) || text.size() != kDwordPrefix.size() + 8)
        return {};
    quint32 number = 0;
    for (const char c : text.substr(kDwordPrefix.size())) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return {};
        // Each digit shifts in four bits, and eight digits fill exactly 32 bits, so nothing
        // overflows: dword:0000002a gives 42.
        number = number << 4 | quint32(digit);
    }
    return QVariant::fromValue(number);
}

// The section a "[Name]" line opens; empty for a line that names none we can
// use, so that the values under it are skipped.
QString SectionName(std::string_view line)
{
    // Parse has already checked the '['; "[abc" without its closing bracket, "[]" and a name
    // holding '/' all yield an empty name.
    if (line.size() < 2 || line.back() != ']')
        return {};
    const std::optional<QString> name = DecodeUtf8(line.substr(1, line.size() - 2));
    if (!name || !RegFormat::IsStorableName(*name))
        return {};
    return *name;
}

void ParseValueLine(std::string_view line, const QString& section, QSettings::SettingsMap& values)
{
    const std::optional<QString> name = TakeName(line);
    if (!name)
        return;
    // Blanks may sit between the closing quote and '=' and after '='; Parse has already trimmed
    // any at the line's end.
    line = TrimmedLeft(line);
    if (line.empty() || line.front() != '=')
        return;
    const QVariant value = ParseValue(TrimmedLeft(line.substr(1)));
    // QMap::insert replaces an existing entry, which is how a later duplicate wins.
    if (value.isValid())
        values.insert(section + u'/' + *name, value);
}

// Escapes work on the UTF-8 bytes; backslash and quote are single bytes that never occur inside a
// multi-byte sequence, so TakeQuoted undoes exactly this.
QByteArray Quoted(const QString& text)
{
    QByteArray quoted = "\"";
    for (const char c : text.toUtf8()) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// The text after '=' for `value`; empty when the format cannot hold it.
QByteArray ValueText(const QVariant& value)
{
    // The type alone picks the form, so a quint32 is always written as a DWORD; an int or a
    // QByteArray is dropped, not converted.
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        return RegFormat::IsStorableString(text) ? Quoted(text) : QByteArray();
    }
    case QMetaType::UInt:
        // Lower-case hex padded to eight digits: 42 becomes dword:0000002a, the only length
        // ParseValue accepts.
        return QByteArray(kDwordPrefix.data(), qsizetype(kDwordPrefix.size()))
            + QByteArray::number(value.toUInt(), 16).rightJustified(8, '0');
    default:
        return {};
    }
}

bool ReadDevice(QIODevice& device, QSettings::SettingsMap& values)
{
    // Reading one byte past the limit tells a file of exactly kMaxFileSize from a larger one
    // without reading all of it.
    const QByteArray text = device.read(RegFormat::kMaxFileSize + 1);
    if (text.size() > RegFormat::kMaxFileSize)
        return false;
    bool recognised = false;
    // The result is whether the text began with REGEDIT4; returning false is how a QSettings read
    // function reports a format error.
    values = RegFormat::Parse(text, &recognised);
    return recognised;
}

bool WriteDevice(QIODevice& device, const QSettings::SettingsMap& values)
{
    const QByteArray text = RegFormat::Serialise(values);
    if (text.size() > RegFormat::kMaxFileSize)
        return false;
    // A partial write fails the whole save.
    if (device.write(text) != text.size())
        return false;
    // The data sits in the device's buffer; a full disk shows only when it is
    // written out, and QSaveFile::commit would not notice.
    if (auto* file = qobject_cast<QFileDevice*>(&device))
        return file->flush();
    return true;
}

} // namespace

namespace RegFormat {

QSettings::SettingsMap Parse(QByteArrayView bytes, bool* recognised)
{
    QSettings::SettingsMap values;
    if (recognised)
        *recognised = false;

    // Lines are split on '\n' only, so each line keeps its '\r', which Trimmed removes.
    std::string_view text(bytes.data(), std::size_t(bytes.size()));
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::size_t lineEnd = text.find('\n');
    // With a single line, substr(0, npos) takes the whole text. The header is compared after
    // trimming, so "REGEDIT4\r" passes but "regedit4" does not.
    if (Trimmed(text.substr(0, lineEnd)) != kHeader)
        return values;
    if (recognised)
        *recognised = true;

    QString section;
    while (lineEnd != std::string_view::npos) {
        const std::size_t lineStart = lineEnd + 1;
        lineEnd = text.find('\n', lineStart);
        // For the last line lineEnd is npos, so the length wraps around and substr takes the rest
        // of the text; the loop then stops.
        const std::string_view line = Trimmed(text.substr(lineStart, lineEnd - lineStart));
        if (line.empty())
            continue;
        if (line.front() == '[')
            section = SectionName(line);
        else if (line.front() == '"' && !section.isEmpty())
            ParseValueLine(line, section, values);
    }
    return values;
}

QByteArray Serialise(const QSettings::SettingsMap& values)
{
    // QMap keeps sections sorted by name; names within a section follow the sorted order of
    // `values`, since their keys share the "Section/" prefix.
    QMap<QString, QByteArray> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        // A key without '/' has no section; with several slashes, the name keeps a '/', which
        // IsStorableName refuses.
        if (slash < 0)
            continue;
        const QString section = it.key().left(slash);
        const QString name = it.key().mid(slash + 1);
        if (!IsStorableName(section) || !IsStorableName(name))
            continue;
        const QByteArray value = ValueText(it.value());
        if (value.isEmpty())
            continue;
        sections[section] += Quoted(name) + '=' + value + '\n';
    }

    QByteArray text(kHeader.data(), qsizetype(kHeader.size()));
    text += '\n';
    // With no sections the text is REGEDIT4 and a blank line, the same start it has when sections
    // follow.
    if (sections.isEmpty())
        text += '\n';
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        text += "\n[" + it.key().toUtf8() + "]\n" + it.value();
    return text;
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
    // A '/' inside a name would be taken for the separator when Serialise splits a key at its
    // first slash.
    return !name.isEmpty() && !name.contains(u'/') && IsStorableString(name);
}

bool IsStorableString(const QString& value)
{
    // isValidUtf16 refuses unpaired surrogates, which have no UTF-8 form.
    return QStringView(value).isValidUtf16() && !HasControl(value);
}

QSettings::Format SettingsFormat()
{
    // The function-local static registers the format only on the first call, and every later call
    // returns the same id; keys compare case-sensitively.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("reg"), ReadDevice, WriteDevice, Qt::CaseSensitive);
    return format;
}

} // namespace RegFormat
