/*
 * Keeps a fixed number of document paths, newest first, with an empty string marking a free
 * position. ReadList fills the positions from a settings section and WriteList writes the
 * non-empty ones back. Add and Remove shift entries within one vector whose size the constructor
 * sets. MenuItems builds the menu items, and UpdateMenu applies them after remembering the
 * placeholder's text on its first call.
 */
#include "platform/storage/recentfilelist.h"

#include "platform/storage/pathname.h"
#include "platform/storage/settingsstore.h"

#include <algorithm>
#include <filesystem>

namespace {

}  // namespace

// The clamp keeps at least one position, which front(), back() and end() - 1 in Add, MenuItems and
// UpdateMenu rely on; nSize 0 gives one position. A negative display length becomes 0.
CRecentFileList::CRecentFileList(UINT nStart, std::string section, std::string entryFormat, int nSize, int nMaxDispLen)
    : m_nStart(nStart), m_section(std::move(section)), m_entryFormat(std::move(entryFormat)),
      m_nMaxDispLen(std::max(nMaxDispLen, 0)), m_names(static_cast<std::size_t>(std::clamp(nSize, 1, kMaxSize)))
{
}

// Only "%d" (the position) and "%%" are understood; the format is ours, but it
// is never handed to printf all the same.
std::string CRecentFileList::EntryName(int position) const
{
    std::string name;
    for (std::size_t i = 0; i < m_entryFormat.size(); ++i) {
        // With the format "File%d", position 3 gives "File3". A '%' at the end, or before any
        // character other than 'd' or '%', is copied as it is.
        if (m_entryFormat[i] == '%' && i + 1 < m_entryFormat.size()) {
            if (m_entryFormat[i + 1] == 'd') {
                name += std::to_string(position);
                ++i;
                continue;
            }
            if (m_entryFormat[i + 1] == '%') {
                name += '%';
                ++i;
                continue;
            }
        }
        name += m_entryFormat[i];
    }
    return name;
}

void CRecentFileList::ReadList(const CSettingsStore& store)
{
    for (int i = 0; i < GetSize(); ++i) {
        std::string& slot = m_names[static_cast<std::size_t>(i)];
        // The slot is cleared first, so a rejected value leaves the position free instead of
        // keeping an earlier entry.
        slot.clear();
        const std::optional<std::string> value = store.GetString(m_section, EntryName(i + 1));
        if (!value || value->empty() || value->front() != '/' || AfxHasControlCharacter(*value))
            continue;
        // The value is already absolute, so the call only normalises it. A path too long for
        // AfxFullPath leaves the position empty, and duplicate values are kept as read.
        slot = AfxFullPath(*value, "/");
    }
}

void CRecentFileList::WriteList(CSettingsStore& store) const
{
    store.DeleteSection(m_section);
    // A path the file cannot keep is left out and the rest close up behind it:
    // a gap at File1 would hide the whole list at the next start.
    int position = 1;
    for (const std::string& name : m_names) {
        if (!name.empty() && store.WriteString(m_section, EntryName(position), name))
            ++position;
    }
}

void CRecentFileList::Add(std::string_view path, std::string_view currentDir)
{
    std::string full = AfxFullPath(path, currentDir);
    if (full.empty())
        return;

    // The last position is dropped when nothing above it matches.
    const auto last = m_names.end() - 1;
    // The search stops before the last position, so a match there is dropped like any other last
    // entry. With [a, b, c, d], adding c finds index 2, and move_backward copies a and b down,
    // giving [c, a, b, d]. Adding e finds nothing, so d falls off: [e, a, b, c].
    const auto dropped = std::find(m_names.begin(), last, full);
    std::move_backward(m_names.begin(), dropped, dropped + 1);
    // full is copied here, not moved, because the notifier below still reads it.
    m_names.front() = full;

    if (m_notifier)
        m_notifier(full);
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    const auto removed = m_names.begin() + index;
    std::move(removed + 1, m_names.end(), removed);
    m_names.back().clear();
}

std::string CRecentFileList::GetDisplayName(int index, std::string_view currentDir) const
{
    if (index < 0 || index >= GetSize() || m_names[static_cast<std::size_t>(index)].empty())
        return {};
    return AfxAbbreviateName(m_names[static_cast<std::size_t>(index)], static_cast<std::size_t>(m_nMaxDispLen),
                             currentDir);
}

std::vector<CMenuItemSpec> CRecentFileList::MenuItems(UINT firstId, std::string_view currentDir) const
{
    // If UpdateMenu has not run yet, the placeholder's text is empty.
    if (m_names.front().empty())
        return {CMenuItemSpec{firstId, m_placeholderText.value_or(std::string()), false}};

    std::vector<CMenuItemSpec> items;
    // Positions after the first free one are not shown.
    for (int i = 0; i < GetSize() && !m_names[static_cast<std::size_t>(i)].empty(); ++i) {
        // With m_nStart 0, index 0 gets the label "&1 ". Doubling the ampersands in the name
        // leaves this leading one as the only mnemonic.
        std::string text = "&" + std::to_string(m_nStart + static_cast<UINT>(i) + 1) + " ";
        text += AfxMenuLabelText(GetDisplayName(i, currentDir));
        items.push_back(CMenuItemSpec{firstId + static_cast<UINT>(i), std::move(text), true});
    }
    return items;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (!pCmdUI)
        return;
    if (!m_placeholderText)
        m_placeholderText = pCmdUI->GetMenuItemText();

    const UINT firstId = pCmdUI->m_nID;
    const std::vector<CMenuItemSpec> items = MenuItems(firstId, AfxGetCurrentDirectory());
    // The range covers every position, however many items are filled.
    pCmdUI->ReplaceMenuItems(firstId, firstId + static_cast<UINT>(GetSize()) - 1, items);
    if (m_names.front().empty())
        pCmdUI->Enable(false);
}
