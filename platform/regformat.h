// The settings file's text, REGEDIT4 as regedit writes it, in UTF-8:
//
//   REGEDIT4
//
//   [Recent File List]
//   "File1"="/home/ann/notes/plan"
//
//   [Settings]
//   "PreviewPages"=dword:00000002
//
// In memory the values are a QSettings::SettingsMap keyed "Section/Name": a
// string value is a QString, a DWORD a quint32 (QMetaType::UInt), so the two
// never mix. Parse and Serialise are pure; SettingsFormat() hands them to
// QSettings::registerFormat, so that QSettings keeps the lock file, the merge
// with what other processes wrote and the atomic replace.
//
// Reading is forgiving: a line it cannot take is skipped, the rest is kept.
// - The first line (after an optional UTF-8 byte order mark) must be REGEDIT4;
//   without it nothing is read and the text is not recognised.
// - Only \\ and \" are escapes inside quotes; a string holding a control
//   character (C0, DEL, C1) or bytes that are not UTF-8 is not loaded.
// - A DWORD is "dword:" and exactly eight hex digits, so a cut-off number is
//   never read as a smaller one.
// - Values of other types (hex:, hex(2): ... and their continuation lines),
//   the default value @, comments (;) and values before the first section are
//   skipped; a Save writes only what was read, so they do not survive it.
// - Section and value names are non-empty and hold neither '/' (the key
//   separator) nor a control character. A later duplicate wins.
// Lines may end in CR LF and carry blanks around them and around '='.
#pragma once

#include <QtCore/qsettings.h>
#include <QtCore/qstring.h>

#include <optional>

namespace RegFormat {

// Files larger than this are not read, and a larger text is never written.
inline constexpr qint64 kMaxFileSize = qint64(1) << 20;

// The values of `text`. `recognised` (when given) tells whether the text began
// with REGEDIT4; a text that did not yields no values.
QSettings::SettingsMap Parse(QByteArrayView text, bool* recognised = nullptr);

// The file's text for `values`: REGEDIT4, a blank line, then each section with
// its values, sections apart by a blank line, names in key order. Entries the
// format cannot hold (no section, an unfit name, a string with a control
// character, a type other than QString and quint32) are left out.
QByteArray Serialise(const QSettings::SettingsMap& values);

// `bytes` as text; nullopt unless they are valid UTF-8.
std::optional<QString> FromUtf8(QByteArrayView bytes);

// Whether `name` can be a section or value name.
bool IsStorableName(const QString& name);
// Whether `value` can be a string value: no control character.
bool IsStorableString(const QString& value);

// The format registered with QSettings, registered on first use. Its reader
// reports a non-empty text without the REGEDIT4 line as QSettings::FormatError;
// its writer fails on a text over kMaxFileSize and flushes the file itself, so
// that a full disk fails the write (QSaveFile in Qt 6.4 ignores a failed final
// flush and would replace the file with a short one).
QSettings::Format SettingsFormat();

} // namespace RegFormat
