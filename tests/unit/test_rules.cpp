// Small pure rules: frame titles, window numbers and captions, accelerators,
// file-error texts and dialog geometry.
#include "platform/core/platformstrings.h"
#include "platform/core/virtualkeys.h"
#include "platform/dialogs/dialogunits.h"
#include "platform/keys/accel.h"
#include "platform/storage/fileerror.h"
#include "platform/windows/frametitle.h"
#include "platform/windows/windownumbers.h"
#include "resources/resource.h"
#include "tests/support/printers.h"

#include <Qt>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(FrameTitle, AddsTheDocumentTitleOnlyWhenThereIsOne)
{
    // The document title is joined to the application name with " - ". A title holding '&' passes
    // through unchanged.
    EXPECT_EQ(AfxComposeFrameTitle("Vantor", std::string_view("Vantor1")), "Vantor - Vantor1");
    EXPECT_EQ(AfxComposeFrameTitle("Vantor", std::nullopt), "Vantor");
    EXPECT_EQ(AfxComposeFrameTitle("Vantor", std::string_view("a & b.txt")), "Vantor - a & b.txt");
}

TEST(WindowNumbers, NumbersWindowsInViewOrderAndOnlyWhenSeveral)
{
    // The three ints are never read. Only their distinct addresses are used, each standing for one
    // frame.
    int a = 0, b = 0, c = 0;
    struct Row {
        const char* name;
        std::vector<const void*> frameOfView;
        std::vector<std::pair<const void*, int>> expected;
    };
    // Each row lists the frame behind each visible view, in view order, with the numbering
    // expected. A lone frame gets 0, meaning no number. Two or more frames are numbered from 1 in
    // order of first appearance, and repeats count once. Tracing {&b, &a, &b, &c}: b first gives
    // 1, a gives 2, the second b is skipped, and c gives 3.
    const std::vector<Row> rows = {
        {"no visible view", {}, {}},
        {"one window: number 0", {&a}, {{&a, 0}}},
        {"two panes of one window count once", {&a, &a}, {{&a, 0}}},
        {"two windows", {&a, &b}, {{&a, 1}, {&b, 2}}},
        {"first appearance decides the order", {&b, &a, &b, &c}, {{&b, 1}, {&a, 2}, {&c, 3}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::pair<const void*, int>> got;
        for (const WindowNumber& w : AfxNumberWindows(row.frameOfView))
            got.emplace_back(w.frame, w.number);
        EXPECT_EQ(got, row.expected);
    }
    // Number 0 leaves the title bare, while 2 appends ":2".
    EXPECT_EQ(AfxComposeCaption("Vantor1", 0), "Vantor1");
    EXPECT_EQ(AfxComposeCaption("Vantor1", 2), "Vantor1:2");
}

TEST(Accelerators, MainTableMatchesKeysWithExactModifiers)
{
    const AcceleratorResource* table = AfxFindAccelerators(IDR_MAINWND);
    ASSERT_NE(table, nullptr);
    // The table holds 13 entries. The rows below probe ten bindings and four keys that must match
    // nothing.
    ASSERT_EQ(table->entries.size(), 13u);
    struct Row {
        const char* name;
        int qtKey;
        bool shift, ctrl, alt;
        std::optional<UINT> command;
    };
    const std::vector<Row> rows = {
        {"Ctrl+N", Qt::Key_N, false, true, false, ID_FILE_NEW},
        {"Ctrl+O", Qt::Key_O, false, true, false, ID_FILE_OPEN},
        {"Ctrl+S", Qt::Key_S, false, true, false, ID_FILE_SAVE},
        {"Ctrl+Z", Qt::Key_Z, false, true, false, ID_EDIT_UNDO},
        {"Alt+Backspace", Qt::Key_Backspace, false, false, true, ID_EDIT_UNDO},
        {"Shift+Delete", Qt::Key_Delete, true, false, false, ID_EDIT_CUT},
        {"Ctrl+Insert", Qt::Key_Insert, false, true, false, ID_EDIT_COPY},
        {"Shift+Insert", Qt::Key_Insert, true, false, false, ID_EDIT_PASTE},
        {"F6", Qt::Key_F6, false, false, false, ID_NEXT_PANE},
        {"Shift+F6", Qt::Key_F6, true, false, false, ID_PREV_PANE},
        {"Ctrl+Shift+N is not Ctrl+N", Qt::Key_N, true, true, false, std::nullopt},
        {"plain N", Qt::Key_N, false, false, false, std::nullopt},
        {"Insert alone", Qt::Key_Insert, false, false, false, std::nullopt},
        {"a key no table names", Qt::Key_VolumeUp, false, true, false, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The key goes through the same Qt-to-virtual-key conversion tested next, so a fault there
        // shows up here too. Modifiers are compared exactly: in the Ctrl+Shift+N row, the extra
        // Shift stops a match with Ctrl+N.
        const KeyStroke key{AfxVirtualKeyFromQtKey(row.qtKey), row.shift, row.ctrl, row.alt};
        EXPECT_EQ(AfxTranslateAccelerator(table->entries, key), row.command);
    }
}

TEST(Accelerators, QtKeysGiveTheirVirtualKeyCodes)
{
    struct Row {
        const char* name;
        int qtKey;
        std::uint16_t vk;
    };
    // Letters map to their capital ASCII code and digits to their own code. Qt reports Shift+Tab
    // as Backtab, which must still give VK_TAB, and a key with no code gives 0.
    const std::vector<Row> rows = {
        {"a letter: its capital", Qt::Key_N, 'N'},
        {"a digit", Qt::Key_7, '7'},
        {"F1", Qt::Key_F1, VK_F1},
        {"F6", Qt::Key_F6, VK_F6},
        {"F24", Qt::Key_F24, VK_F24},
        {"Shift+Tab arrives as Backtab", Qt::Key_Backtab, VK_TAB},
        {"the keypad's Enter", Qt::Key_Enter, VK_RETURN},
        {"Page Up", Qt::Key_PageUp, VK_PRIOR},
        {"Insert", Qt::Key_Insert, VK_INSERT},
        {"a key no table can name", Qt::Key_VolumeUp, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxVirtualKeyFromQtKey(row.qtKey), row.vk);
    }
}

TEST(FileErrors, ErrnoGivesTheTextOfItsCause)
{
    struct Row {
        int err;
        const char* expected;
    };
    // Several errno values share one text, and an errno with no entry of its own, such as EBUSY,
    // gets the generic text. With 0, the result is the message for the prompt id passed as the
    // third argument.
    const std::vector<Row> rows = {
        {ENOENT, "/d/f was not found."},
        {ENOTDIR, "/d/f was not found."},
        {EACCES, "Access to /d/f was denied."},
        {EPERM, "Access to /d/f was denied."},
        {EROFS, "Access to /d/f was denied."},
        {EMFILE, "Could not open /d/f because there are too many open files."},
        {ENAMETOOLONG, "/d/f contains an incorrect path."},
        {ELOOP, "/d/f contains an incorrect path."},
        {EIO, "Encountered a hardware I/O error while accessing /d/f."},
        {ENOSPC, "Disk full while accessing /d/f."},
        {EDQUOT, "Disk full while accessing /d/f."},
        {EBUSY, "An unknown error occurred while accessing /d/f."},
        {0, "Failed to open document."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.err);
        EXPECT_EQ(AfxFileErrorText(row.err, "/d/f", AFX_IDP_FAILED_TO_OPEN_DOC), row.expected);
    }
}

TEST(DialogGeometry, UnitsScaleByTheFontAndBoxesStayInTheWorkArea)
{
    // A font 6 pixels wide on average and 13 high: x * 6 / 4, y * 13 / 8, rounded.
    EXPECT_EQ(AfxDialogUnitsToPixels({0, 0, 217, 55}, 6, 13), (CRect{0, 0, 326, 89}));
    // Traced: 178*6/4 = 267, 7*13/8 = 11.375 rounds to 11, 210*6/4 = 315, and 21*13/8 = 34.125
    // rounds to 34. In the line above, 217*6/4 = 325.5 rounds up to 326.
    EXPECT_EQ(AfxDialogUnitsToPixels({178, 7, 210, 21}, 6, 13), (CRect{267, 11, 315, 34}));

    const CRect work{0, 0, 1000, 800};
    struct Row {
        const char* name;
        CRect owner;
        CPoint expected;
    };
    // The box is 200 by 100. Over owner 100..500 by 100..400 (centre 300, 250), it lands at (200,
    // 200). Over owner 800..1200 it would sit at x = 900 and end at 1100, so it is pushed back to
    // 800. Centred on (-100, -100) it starts at (-200, -150), which is clamped to (0, 0).
    const std::vector<Row> rows = {
        {"centred over the owner", {100, 100, 500, 400}, {200, 200}},
        {"pushed back in on the right", {800, 0, 1200, 300}, {800, 100}},
        {"pushed back in at the top left", {-300, -300, 100, 100}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AfxCenterBox({200, 100}, row.owner, work), row.expected);
    }
    // A 2000-wide box cannot fit in the 1000-wide work area. The left edge wins, giving x = 0
    // rather than aligning the right edge.
    EXPECT_EQ(AfxCenterBox({2000, 100}, {0, 0, 1000, 800}, work).x, 0)
        << "a box wider than the work area keeps its left edge in";
}

}  // namespace
