#include "platform/storage/regdocument.h"

#include <iterator>
#include <string_view>
#include <utility>

using RegFormat::LineKind;

RegDocument::RegDocument()
{
    m_lines.push_back({"REGEDIT4", {}, {}});
}

std::optional<RegDocument> RegDocument::FromText(QByteArrayView bytes)
{
    RegDocument document;
    if (bytes.isEmpty())
        return document;
    std::string_view text(bytes.data(), std::size_t(bytes.size()));
    if (text.back() == '\n')
        text.remove_suffix(1);

    std::size_t start = 0;
    QString section;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end - start);
        const QByteArray raw(line.data(), qsizetype(line.size()));
        if (start == 0) {
            if (!RegFormat::IsHeader(line))
                return std::nullopt;
            document.m_lines.front().text = raw;
        } else {
            RegFormat::Line meaning = RegFormat::ReadLine(line);
            if (meaning.kind == LineKind::Section)
                section = meaning.name;
            else if (meaning.kind == LineKind::Value && section.isEmpty())
                meaning = {};  // no section it could belong to: not read, kept
            document.Append({raw, std::move(meaning), section});
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return document;
}

// Lines that hold no value join the one before them of their kind, so that a
// file of a million comment lines is a handful of entries; a run of them ends
// with its last line that is not blank, and the blank lines after it are a run
// of their own, as edits need them to be.
void RegDocument::Append(Line line)
{
    const LineKind kind = line.meaning.kind;
    if ((kind == LineKind::Blank || kind == LineKind::Other) && m_lines.size() > 1) {
        Line& last = m_lines.back();
        if (last.meaning.kind == kind) {
            last.text += '\n' + line.text;
            return;
        }
        Line& beforeLast = m_lines[m_lines.size() - 2];
        if (kind == LineKind::Other && last.meaning.kind == LineKind::Blank && m_lines.size() > 2 &&
            beforeLast.meaning.kind == LineKind::Other) {
            beforeLast.text += '\n' + last.text + '\n' + line.text;
            m_lines.pop_back();
            return;
        }
    }
    m_lines.push_back(std::move(line));
}

QVariantMap RegDocument::Values() const
{
    QVariantMap values;
    for (const Line& line : m_lines) {
        if (line.meaning.kind == LineKind::Value)
            values.insert(line.section + u'/' + line.meaning.name, line.meaning.value);
    }
    return values;
}

bool RegDocument::IsValueOf(std::size_t index, const QString& section, const QString& name) const
{
    const Line& line = m_lines[index];
    return line.meaning.kind == LineKind::Value && line.section == section && line.meaning.name == name;
}

std::size_t RegDocument::SectionEnd(std::size_t sectionLine) const
{
    std::size_t end = sectionLine + 1;
    while (end < m_lines.size() && m_lines[end].meaning.kind != LineKind::Section)
        ++end;
    return end;
}

void RegDocument::SetValue(const QString& section, const QString& name, const QVariant& value)
{
    Line line{RegFormat::ValueLineText(name, value), {LineKind::Value, name, value}, section};
    if (line.text.isEmpty() || !RegFormat::IsStorableName(section))
        return;

    // 1. The line that counts now takes the new value; earlier ones go, so
    //    that none of them can come back when this one is removed.
    std::optional<std::size_t> current;
    for (std::size_t i = m_lines.size(); i-- > 1 && !current;) {
        if (IsValueOf(i, section, name))
            current = i;
    }
    if (current) {
        m_lines[*current] = std::move(line);
        for (std::size_t i = *current; i-- > 1;) {
            if (IsValueOf(i, section, name))
                m_lines.erase(m_lines.begin() + std::ptrdiff_t(i));
        }
        DropEmptySections(section);
        return;
    }

    // 2. A new value joins the section's first "[Name]" line, before the first
    //    value whose name sorts after it, else after its last line that is not
    //    blank (the blank lines there part it from the next section).
    for (std::size_t i = 1; i < m_lines.size(); ++i) {
        if (m_lines[i].meaning.kind != LineKind::Section || m_lines[i].meaning.name != section)
            continue;
        const std::size_t end = SectionEnd(i);
        std::size_t at = i + 1;
        for (std::size_t j = i + 1; j < end; ++j) {
            if (m_lines[j].meaning.kind == LineKind::Value && name < m_lines[j].meaning.name) {
                at = j;
                break;
            }
            if (m_lines[j].meaning.kind != LineKind::Blank)
                at = j + 1;
        }
        m_lines.insert(m_lines.begin() + std::ptrdiff_t(at), std::move(line));
        return;
    }
    InsertSection(section, std::move(line));
}

// A new section goes before the first section whose name sorts after it,
// else at the end, a blank line before and after it.
void RegDocument::InsertSection(const QString& section, Line valueLine)
{
    std::size_t at = 1;
    while (at < m_lines.size() &&
           !(m_lines[at].meaning.kind == LineKind::Section && section < m_lines[at].meaning.name))
        ++at;
    std::vector<Line> lines;
    if (m_lines[at - 1].meaning.kind != LineKind::Blank)
        lines.push_back({{}, {LineKind::Blank, {}, {}}, m_lines[at - 1].section});
    lines.push_back({RegFormat::SectionLineText(section), {LineKind::Section, section, {}}, section});
    lines.push_back(std::move(valueLine));
    if (at < m_lines.size())
        lines.push_back({{}, {LineKind::Blank, {}, {}}, section});
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(at), std::make_move_iterator(lines.begin()),
                   std::make_move_iterator(lines.end()));
}

void RegDocument::RemoveValue(const QString& section, const QString& name)
{
    std::erase_if(m_lines, [&](const Line& line) {
        return line.meaning.kind == LineKind::Value && line.section == section && line.meaning.name == name;
    });
    DropEmptySections(section);
}

void RegDocument::RemoveSection(const QString& section)
{
    std::erase_if(m_lines,
                  [&](const Line& line) { return line.meaning.kind == LineKind::Value && line.section == section; });
    DropEmptySections(section);
}

// A "[Name]" line of `section` with nothing but blank lines under it goes with
// them; the blank lines before it still part what comes before and after.
void RegDocument::DropEmptySections(const QString& section)
{
    for (std::size_t i = m_lines.size(); i-- > 1;) {
        if (m_lines[i].meaning.kind != LineKind::Section || m_lines[i].meaning.name != section)
            continue;
        const std::size_t end = SectionEnd(i);
        bool empty = true;
        for (std::size_t j = i + 1; j < end && empty; ++j)
            empty = m_lines[j].meaning.kind == LineKind::Blank;
        if (empty)
            m_lines.erase(m_lines.begin() + std::ptrdiff_t(i), m_lines.begin() + std::ptrdiff_t(end));
    }
}

QByteArray RegDocument::Text() const
{
    std::size_t count = m_lines.size();
    while (count > 1 && m_lines[count - 1].meaning.kind == LineKind::Blank)
        --count;
    QByteArray text;
    for (std::size_t i = 0; i < count; ++i)
        text += m_lines[i].text + '\n';
    if (count == 1)
        text += '\n';
    return text;
}
