// The lines of the settings file, REGEDIT4 text as regedit writes it, in UTF-8:
//
//   REGEDIT4
//
//   [Recent File List]
//   "File1"="/home/ann/notes/plan"
//
//   [Settings]
//   "PreviewPages"=dword:00000002
//
// These are the rules for one line; RegDocument holds a whole file. In memory a
// string value is a QString, a DWORD a quint32 (QMetaType::UInt), so the two
// never mix.
//
// Reading is forgiving: a line it cannot take holds no value, and RegDocument
// keeps it as it was.
// - The first line (after an optional UTF-8 byte order mark) must be REGEDIT4.
// - Only \\ and \" are escapes inside quotes; a string holding a control
//   character (C0, DEL, C1) or bytes that are not UTF-8 holds no value.
// - A DWORD is "dword:" and exactly eight hex digits, so a cut-off number is
//   never read as a smaller one.
// - Values of other types (hex:, hex(2): ... and their continuation lines),
//   the default value @ and comments (;) hold no value.
// - Section and value names are non-empty and hold neither '/' (the key
//   separator) nor a control character.
// Lines may end in CR LF and carry blanks around them and around '='.
#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

#include <optional>
#include <string_view>

namespace RegFormat {

// Files larger than this are not read, and a larger text is never written.
inline constexpr qint64 kMaxFileSize = qint64(1) << 20;

// Whether `line`, the first of a text without its line end, is the REGEDIT4
// line.
bool IsHeader(std::string_view line);

enum class LineKind {
    Blank,
    Section,  // "[Name]"
    Value,    // "Name"=value, of a type this format reads
    Other,    // anything else: a comment, another type, a line that is not whole
};

struct Line {
    LineKind kind = LineKind::Other;
    // Section: its name, empty when it is no name a section can have (the
    // values under it are then not read). Value: the value's name.
    QString name;
    // Value: a QString or a quint32.
    QVariant value;
};

// What one line says; `line` comes without its line end.
Line ReadLine(std::string_view line);

// The text of a section line, and of a value line ("Name"=value); the latter
// is empty when the format cannot hold the name or the value.
QByteArray SectionLineText(const QString& section);
QByteArray ValueLineText(const QString& name, const QVariant& value);

// `bytes` as text; nullopt unless they are valid UTF-8.
std::optional<QString> FromUtf8(QByteArrayView bytes);

// Whether `name` can be a section or value name.
bool IsStorableName(const QString& name);
// Whether `value` can be a string value: no control character.
bool IsStorableString(const QString& value);

}  // namespace RegFormat
