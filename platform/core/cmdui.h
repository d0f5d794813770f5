// CCmdUI: what an update handler says about one command's menu item, toolbar
// button or status pane. Handlers call Enable, SetCheck and SetText; the
// platform's bridge (cmduibridge.h) then applies the recorded state to the Qt
// items that show the command, touching only what changed.
#pragma once

#include "platform/core/types.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// One menu item to insert in place of a run of items (the recent-file list).
struct CMenuItemSpec {
    UINT id = 0;
    std::string text;
    bool enabled = true;
};

class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    UINT m_nID;

    void Enable(bool on = true) { m_enabled = on; }
    // 0 clears the check mark, 1 sets it.
    void SetCheck(int check = 1) { m_checked = check != 0; }
    void SetText(std::string_view text) { m_text = std::string(text); }
    // The handler leaves the command to the next target on the route.
    void ContinueRouting() { m_continueRouting = true; }
    bool TakeContinueRouting() { return std::exchange(m_continueRouting, false); }

    // --- The layer's own: the menu bridge answers these ---------------------------
    // Menu items only. The text the item shows now (empty elsewhere), and the
    // replacement of the items whose commands lie in [firstId, lastId] by `items`,
    // inserted where this item stands (ignored elsewhere).
    virtual std::string GetMenuItemText() const { return {}; }
    virtual void ReplaceMenuItems(UINT firstId, UINT lastId, std::span<const CMenuItemSpec> items)
    {
        (void)firstId;
        (void)lastId;
        (void)items;
    }

    // What the handlers said; nullopt where they said nothing.
    const std::optional<bool>& enabled() const { return m_enabled; }
    const std::optional<bool>& checked() const { return m_checked; }
    const std::optional<std::string>& text() const { return m_text; }

private:
    std::optional<bool> m_enabled;
    std::optional<bool> m_checked;
    std::optional<std::string> m_text;
    bool m_continueRouting = false;
};
