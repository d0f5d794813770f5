#include "platform/storage/lockfile.h"

#include <gtest/gtest.h>

#include <QtCore/qlockfile.h>
#include <QtCore/qtemporarydir.h>

#include <chrono>
#include <string>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

// The lock is only worth having if Qt programs writing the same file through
// QSettings see it, and it sees theirs.
TEST(LockFile, KeepsQtsLockFileOutAndWaitsForIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("Vantor.reg.lock").toStdString();
    QLockFile qtLock(QString::fromStdString(path));

    {
        CLockFile lock(path);
        ASSERT_TRUE(lock.Take(0ms)) << lock.Problem();
        EXPECT_FALSE(qtLock.tryLock(100));
        CLockFile second(path);
        EXPECT_FALSE(second.Take(100ms));
        EXPECT_NE(second.Problem().find(path), std::string::npos) << second.Problem();
    }
    EXPECT_FALSE(Exists(path)) << "released when it goes";

    ASSERT_TRUE(qtLock.tryLock(0));
    CLockFile lock(path);
    EXPECT_FALSE(lock.Take(100ms));
    qtLock.unlock();
    EXPECT_TRUE(lock.Take(0ms)) << lock.Problem();
    lock.Release();
    EXPECT_FALSE(Exists(path));
}
