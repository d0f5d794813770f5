// The real file dialogs: where they start, Save As refusing a folder that does
// not exist while it is still open (it used to accept it and fail only after
// it had closed), and the list's columns at the first size.
#include "appfixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

class FileDialogTest : public VantorAppTest {
protected:
    void SetUp() override
    {
        VantorAppTest::SetUp();
        AfxSetFileDialogHandler({});  // the real dialogs; message boxes stay recorded
    }

    // Runs `act` on the file dialog once it is up.
    static void OnDialog(std::function<void(QFileDialog*)> act)
    {
        QTimer::singleShot(0, qApp, [act = std::move(act)] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no file dialog is open";
            act(dialog);
        });
    }

    static QLineEdit* NameEdit(QFileDialog* dialog) { return dialog->findChild<QLineEdit*>("fileNameEdit"); }

    // Types `name` into the dialog's name box and presses its OK button.
    static void Choose(QFileDialog* dialog, const std::string& name)
    {
        NameEdit(dialog)->setText(QString::fromStdString(name));
        QMetaObject::invokeMethod(dialog, "accept");
    }
};

TEST_F(FileDialogTest, StartsInTheProposedFolderWithTheProposedName)
{
    std::filesystem::create_directories(Home() + "/notes");
    struct Row {
        const char* name;
        FileDialogKind kind;
        std::string proposed;
        QString folder;
        QString nameShown;
    };
    const QString notes = QString::fromStdString(Home() + "/notes");
    const std::vector<Row> rows = {
        {"Open in a folder", FileDialogKind::Open, Home() + "/notes/", notes, ""},
        {"Save As a document's path", FileDialogKind::SaveAs, Home() + "/notes/plan.txt", notes, "plan.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OnDialog([&row](QFileDialog* dialog) {
            EXPECT_EQ(dialog->directory().absolutePath(), row.folder);
            EXPECT_EQ(NameEdit(dialog)->text(), row.nameShown);
            EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
            dialog->reject();
        });
        EXPECT_EQ(AfxPromptFileName(AfxGetMainWnd(), row.kind, row.proposed), std::nullopt);
    }
}

TEST_F(FileDialogTest, SaveAsRefusesAMissingFolderAndStaysOpen)
{
    const std::string missing = Home() + "/missing";
    const std::string fileInMissing = missing + "/plan.txt";
    const std::string aFile = Home() + "/plain";
    std::ofstream(aFile) << "x";
    bool stayedOpen = false;
    OnDialog([&](QFileDialog* dialog) {
        Choose(dialog, fileInMissing);
        Choose(dialog, aFile + "/plan.txt");  // a file where the folder should be
        stayedOpen = dialog->isVisible();
        Choose(dialog, Home() + "/plan.txt");
    });

    EXPECT_EQ(AfxPromptFileName(AfxGetMainWnd(), FileDialogKind::SaveAs, Home() + "/Vantor1"), Home() + "/plan.txt");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages, (std::vector<std::string>{missing + " was not found.", aFile + " was not found."}));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// At its first size the list cut what its columns show short: a long name,
// the type ("pla…ent" for "plain text document") and the date ("17 Dec…:13:31").
TEST_F(FileDialogTest, ListColumnsShowWhatTheyHoldAtTheFirstSize)
{
    const std::string folder = Home() + "/notes";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/minutes-of-the-meeting-on-the-placement.txt") << "x";
    // Enough files for a scroll bar, which takes its width from the columns'.
    constexpr int kFiles = 40;
    for (int i = 1; i < kFiles; ++i)
        std::ofstream(folder + "/plan" + std::to_string(i)) << "x";
    OnDialog([](QFileDialog* dialog) {
        auto* list = dialog->findChild<QTreeView*>("treeView");
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(model, nullptr);
        // Each column's widest text, the name's with its icon: a column
        // narrower than that shows it cut short.
        std::string shortfalls = "the folder was never read";
        const auto fits = [&] {
            const QModelIndex folderIndex = list->rootIndex();
            if (model->rowCount(folderIndex) != kFiles)
                return false;
            QHeaderView* header = list->header();
            shortfalls.clear();
            for (int column = 0; column < header->count(); ++column) {
                int needed = column == 0 ? list->iconSize().width() : 0;
                for (int row = 0; row < kFiles; ++row) {
                    const QString text = model->index(row, column, folderIndex).data().toString();
                    needed = std::max(needed, list->fontMetrics().horizontalAdvance(text));
                }
                if (header->sectionSize(column) < needed)
                    shortfalls += " column " + std::to_string(column) + ": " +
                                  std::to_string(header->sectionSize(column)) + " < " + std::to_string(needed);
            }
            if (header->length() > list->viewport()->width())
                shortfalls += " the columns (" + std::to_string(header->length()) + ") reach past the list (" +
                              std::to_string(list->viewport()->width()) + ")";
            return shortfalls.empty();
        };
        EXPECT_TRUE(QTest::qWaitFor(fits, 5000)) << shortfalls;
        dialog->reject();
    });
    EXPECT_EQ(AfxPromptFileName(AfxGetMainWnd(), FileDialogKind::Open, folder + "/"), std::nullopt);
}

}  // namespace
