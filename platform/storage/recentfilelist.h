// CRecentFileList: the most recently used document paths, newest first, as the
// File menu shows them between "Open..." and "Exit".
//
// The application owns one list (four entries), reads it from the settings store
// at start, enters every path a document takes with Add, and writes it back at
// exit. Indices are 0-based: index 0 is position 1, the most recent; an empty
// string marks a free position. A menu shows the entries up to the first free
// one, under the commands firstId + index (ID_FILE_MRU_FILE1 onwards).
//
// Each path entered is also handed to the shell notifier, if one is set: the
// application sets AfxAddToRecentDocuments (the desktop's recently-used.xbel)
// with its own name.
#pragma once

#include "platform/core/cmdui.h"
#include "platform/core/stdids.h"
#include "platform/core/types.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSettingsStore;

class CRecentFileList {
public:
    // The command range ID_FILE_MRU_FILE1..ID_FILE_MRU_FILE16 bounds the size.
    static constexpr int kMaxSize = ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1;

    // nStart offsets the numbers shown in the menu ("&1" for position 1 when 0);
    // section and entryFormat name the settings values, "%d" in the format
    // standing for the position counted from 1 ("File%d" gives File1, File2...);
    // nSize is clamped to 1..kMaxSize; nMaxDispLen is the display name's length
    // in characters.
    CRecentFileList(UINT nStart, std::string section, std::string entryFormat, int nSize, int nMaxDispLen);

    int GetSize() const { return static_cast<int>(m_names.size()); }
    // The path at `index` (0-based), empty when the position is free.
    const std::string& operator[](int index) const { return m_names.at(static_cast<std::size_t>(index)); }

    // Position n takes the value entryFormat(n) of the section. A missing value,
    // one with a control byte (below 0x20, or 0x7F), or one that is not an
    // absolute path leaves the position free; others are kept in their
    // normalised form.
    void ReadList(const CSettingsStore& store);
    // Deletes the section, then writes the non-empty positions as
    // entryFormat(1), entryFormat(2)...: with no entries the section is
    // absent. A path the store cannot keep is left out and the ones after it
    // move up. Does not Save().
    void WriteList(CSettingsStore& store) const;

    // Enters `path` (made absolute against currentDir and normalised) at the top.
    // It is compared exactly with positions 1 to size-1; the first match, or
    // else the last position, is dropped and the positions above it move down.
    // Then the path goes to the shell notifier. A path with no full form is
    // ignored.
    void Add(std::string_view path, std::string_view currentDir);
    // Frees `index`; the positions after it move up. Out of range: nothing.
    void Remove(int index);

    // The name the menu shows for `index` (AfxAbbreviateName), before the
    // ampersands are doubled; empty for a free position.
    std::string GetDisplayName(int index, std::string_view currentDir) const;

    // What the menu holds in place of the placeholder item `firstId`: one item
    // per position up to the first free one, "&<n> <display name>", enabled;
    // with position 1 free, the placeholder itself with its remembered text,
    // disabled.
    std::vector<CMenuItemSpec> MenuItems(UINT firstId, std::string_view currentDir) const;

    // The update handler of the placeholder command (whenever the File menu
    // opens): remembers the placeholder's text the first time, then replaces
    // the items firstId..firstId+size-1 by MenuItems against the process's
    // current directory, and disables the command when the list is empty.
    void UpdateMenu(CCmdUI* pCmdUI);

    void SetShellNotifier(std::function<void(const std::string&)> notifier) { m_notifier = std::move(notifier); }

private:
    std::string EntryName(int position) const;

    UINT m_nStart;
    std::string m_section;
    std::string m_entryFormat;
    int m_nMaxDispLen;
    std::vector<std::string> m_names;
    std::optional<std::string> m_placeholderText;
    std::function<void(const std::string&)> m_notifier;
};
