#include "platform/storage/lockfile.h"
#include "tests/support/scratchenvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

using namespace std::chrono_literals;

namespace {

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// One holder at a time; the lock file stays for the next; and a holder that
// ends without letting go leaves nothing stale behind: the kernel lets go.
TEST(LockFile, OneHolderAtATimeAndNothingLeftStale)
{
    ScratchEnvironment scratch;
    const std::string path = scratch.Root() + "/Vantor.reg.lock";
    {
        CLockFile first(path);
        ASSERT_TRUE(first.Take(0ms)) << first.Problem();
        CLockFile second(path);
        EXPECT_FALSE(second.Take(100ms));
        EXPECT_NE(second.Problem().find(path), std::string::npos) << second.Problem();
        first.Release();
        EXPECT_TRUE(second.Take(0ms)) << second.Problem();
    }
    EXPECT_TRUE(IsRegularFile(path)) << "the lock file stays";

    // A process that takes the lock and dies holding it.
    const pid_t child = ::fork();
    if (child == 0) {
        CLockFile dying(path);
        ::_exit(dying.Take(0ms) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not take the lock";
    CLockFile after(path);
    EXPECT_TRUE(after.Take(0ms)) << after.Problem();
}
