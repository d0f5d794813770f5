#include "platform/core/platformstrings.h"
#include "platform/storage/file.h"
#include "platform/storage/fileerror.h"

#include <QtCore/qtemporarydir.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

int g_failWith = 0;

int FailingOpen(const char*, int, unsigned)
{
    errno = g_failWith;
    return -1;
}

// Makes every CFile open fail with `err` while it lives.
class OpenFailsWith {
public:
    explicit OpenFailsWith(int err)
    {
        g_failWith = err;
        CFile::SetOpenCallForTesting(FailingOpen);
    }
    ~OpenFailsWith() { CFile::SetOpenCallForTesting(nullptr); }
    OpenFailsWith(const OpenFailsWith&) = delete;
    OpenFailsWith& operator=(const OpenFailsWith&) = delete;
};

}  // namespace

// Save As that could not create its file said "... was not found." for a
// read-only folder, a read-only mount, a full disk or no free inodes: a stat()
// after the failed open() overwrote errno before it was kept. The system call
// fails here through the seam, so the causes show also when tests run as root.
TEST(File, FailedOpenKeepsTheErrnoOfItsCause)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("new document").toStdString();
    struct Row {
        int err;
        std::string message;
    };
    const std::vector<Row> rows = {
        {EACCES, "Access to " + path + " was denied."},
        {EPERM, "Access to " + path + " was denied."},
        {EROFS, "Access to " + path + " was denied."},
        {ENOSPC, "Disk full while accessing " + path + "."},
        {EDQUOT, "Disk full while accessing " + path + "."},
        {EMFILE, "Could not open " + path + " because there are too many open files."},
        {ENFILE, "Could not open " + path + " because there are too many open files."},
        {ENAMETOOLONG, path + " contains an incorrect path."},
        {ELOOP, path + " contains an incorrect path."},
        {EIO, "Encountered a hardware I/O error while accessing " + path + "."},
        {ENOENT, path + " was not found."},
        {EINVAL, "An unknown error occurred while accessing " + path + "."},
    };
    const std::vector<std::pair<const char*, std::function<bool(CFile&)>>> opens = {
        {"for writing", [&](CFile& file) { return file.OpenForWriting(path); }},
        {"for reading", [&](CFile& file) { return file.OpenForReading(path); }},
    };
    for (const Row& row : rows) {
        for (const auto& [how, open] : opens) {
            SCOPED_TRACE(std::string(how) + ", errno " + std::to_string(row.err));
            const OpenFailsWith failing(row.err);
            CFile file;
            EXPECT_FALSE(open(file));
            EXPECT_EQ(file.Error(), row.err);
            EXPECT_EQ(AfxFileErrorText(file.Error(), path, AFX_IDP_FAILED_TO_SAVE_DOC), row.message);
        }
    }

    // The seam lets go: the real call creates the file.
    CFile file;
    EXPECT_TRUE(file.OpenForWriting(path));
    EXPECT_TRUE(file.Close());
}
