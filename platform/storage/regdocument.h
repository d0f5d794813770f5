// RegDocument: a settings file's text as its lines, each with what it says
// (RegFormat::ReadLine), so that a change rewrites only the lines of the
// values it changes. Comments, values of other types, lines that are not
// whole and values under a section name the format cannot hold are no values
// to the program, but someone wrote them: they stay as they were, where they
// were, through every edit.
//
// Values are keyed "Section/Name"; of two lines for one value the later one
// counts, as a reader of the text would have it. New values and sections go
// where a file written in key order would hold them, so that a file this
// program wrote stays in key order.
#pragma once

#include "platform/storage/regformat.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

#include <cstddef>
#include <optional>
#include <vector>

class RegDocument {
public:
    // An empty file: the REGEDIT4 line alone.
    RegDocument();

    // `text` as a document; nullopt unless it begins with the REGEDIT4 line.
    // An empty text is an empty file.
    static std::optional<RegDocument> FromText(QByteArrayView text);

    QVariantMap Values() const;

    // Sets a value (a QString or a quint32): its line is rewritten in place,
    // other lines for it go, and a new one joins its section, which is added
    // when missing. Nothing changes when the format cannot hold the section,
    // the name or the value.
    void SetValue(const QString& section, const QString& name, const QVariant& value);
    void RemoveValue(const QString& section, const QString& name);
    // Removes the section's values. Its other lines stay, and so does its
    // "[Name]" line while any of them does.
    void RemoveSection(const QString& section);

    // The file's text: every line followed by '\n', without blank lines at the
    // end; "REGEDIT4\n\n" for a file with nothing else.
    QByteArray Text() const;

private:
    // One line, or a run of lines that hold no value (Append).
    struct Line {
        QByteArray text;  // as read, without the last '\n'
        RegFormat::Line meaning;
        QString section;  // of the section the line lies in; empty before the first
    };

    void Append(Line line);
    bool IsValueOf(std::size_t index, const QString& section, const QString& name) const;
    std::size_t SectionEnd(std::size_t sectionLine) const;
    void InsertSection(const QString& section, Line valueLine);
    void DropEmptySections(const QString& section);

    // m_lines[0] is the REGEDIT4 line.
    std::vector<Line> m_lines;
};
