// The standard keys of document windows against what shows them: each key
// the system menu writes beside an item chooses that item's command.
#include "platform/core/resourceset.h"
#include "platform/windows/accel.h"
#include "platform/windows/menutext.h"
#include "platform/windows/systemcommands.h"

#include <QKeySequence>
#include <QString>

#include <gtest/gtest.h>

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

}  // namespace
