// The standard keys of document windows against what shows them: each key
// the system menu writes beside an item chooses that item's command, and the
// manual page's KEYS section names every key the tables translate.
#include "platform/core/resourceset.h"
#include "platform/core/stdids.h"
#include "platform/core/virtualkeys.h"
#include "platform/keys/accel.h"
#include "platform/menus/menutext.h"
#include "platform/menus/systemcommands.h"
#include "resources/resource.h"

#include <QKeySequence>
#include <QString>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

KeyStroke StrokeOf(const std::string& text)
{
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText);
    if (sequence.count() != 1)
        return {};
    const QKeyCombination key = sequence[0];
    const Qt::KeyboardModifiers mods = key.keyboardModifiers();
    return {AfxVirtualKeyFromQtKey(key.key()), bool(mods & Qt::ShiftModifier), bool(mods & Qt::ControlModifier),
            bool(mods & Qt::AltModifier)};
}

TEST(SystemCommands, EachKeyTheSystemMenuShowsChoosesItsItem)
{
    int shown = 0;
    for (const SystemMenuItem& item : AfxDocumentSystemMenu()) {
        if (item.command == 0)
            continue;
        SCOPED_TRACE(item.text);
        const std::string key = AfxSplitMenuItemText(item.text).shortcut;
        ASSERT_FALSE(key.empty()) << "every item shows its key";
        EXPECT_EQ(AfxTranslateAccelerator(AfxDocumentWindowKeys(), StrokeOf(key)), std::optional<UINT>(item.command));
        ++shown;
    }
    EXPECT_EQ(shown, 7);
}

// The key's name as the manual page writes it: "Ctrl+Shift+F6".
std::string KeyName(const AccelResource& entry)
{
    static const std::map<std::uint16_t, std::string> names = {
        {VK_BACK, "Backspace"}, {VK_TAB, "Tab"}, {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"}, {VK_OEM_MINUS, "Minus"},
    };
    std::string name;
    if (entry.flags & FCONTROL)
        name += "Ctrl+";
    if (entry.flags & FSHIFT)
        name += "Shift+";
    if (entry.flags & FALT)
        name += "Alt+";
    if (entry.key >= VK_F1 && entry.key <= VK_F24)
        return name + "F" + std::to_string(entry.key - VK_F1 + 1);
    if (const auto it = names.find(entry.key); it != names.end())
        return name + it->second;
    return name + char(entry.key);
}

// The [KEYS] section of the manual page's own text, its fonts taken out.
std::string ManualPageKeys()
{
    std::ifstream file(VANTOR_SOURCE_DIR "/data/vantor.h2m");
    std::stringstream text;
    text << file.rdbuf();
    const std::string page = text.str();
    const std::size_t start = page.find("[KEYS]\n");
    if (start == std::string::npos)
        return {};
    const std::size_t end = page.find("\n[", start);
    std::string keys = page.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (const char* font : {"\\fB", "\\fR", "\\fI"}) {
        for (std::size_t at = keys.find(font); at != std::string::npos; at = keys.find(font, at))
            keys.erase(at, 3);
    }
    return keys;
}

// Whether `name` stands in `text` as a key of its own: "F6" not as part of
// "Shift+F6" or "F60".
bool Names(const std::string& text, const std::string& name)
{
    const auto joins = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+'; };
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const std::size_t after = at + name.size();
        if ((at == 0 || !joins(text[at - 1])) && (after == text.size() || !joins(text[after])))
            return true;
    }
    return false;
}

TEST(SystemCommands, ManualPageListsEveryKey)
{
    const std::string keys = ManualPageKeys();
    ASSERT_FALSE(keys.empty()) << "data/vantor.h2m has no [KEYS] section";
    const AcceleratorResource* main = AfxFindAccelerators(IDR_MAINWND);
    ASSERT_NE(main, nullptr);
    for (const auto table : {main->entries, AfxDocumentWindowKeys(), AfxMenuBarKeys()}) {
        for (const AccelResource& entry : table)
            EXPECT_TRUE(Names(keys, KeyName(entry))) << KeyName(entry) << " is missing from the manual page";
    }
}

}  // namespace
