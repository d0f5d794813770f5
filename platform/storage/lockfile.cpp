#include "platform/storage/lockfile.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock older than this is stale whatever it says, as Qt has it.
constexpr std::time_t kStaleAge = 30;  // seconds
constexpr auto kRetryInterval = std::chrono::milliseconds(50);

std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    return ::gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

// The name QLockFile compares with /proc/<pid>/exe to tell a live holder from
// another program that was given the same process number.
std::string ProgramName()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || std::size_t(length) == sizeof path)
        return {};
    const std::string exe(path, std::size_t(length));
    return exe.substr(exe.rfind('/') + 1);
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// Whether the lock's text names a process on this host that has ended.
bool NamesEndedProcess(const std::string& text)
{
    const std::size_t first = text.find('\n');
    const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    const std::size_t third = second == std::string::npos ? second : text.find('\n', second + 1);
    if (third == std::string::npos)
        return false;
    char* end = nullptr;
    const long long pid = std::strtoll(text.c_str(), &end, 10);
    if (end != text.c_str() + first || pid <= 0 || pid > INT_MAX)
        return false;
    const std::string host = text.substr(second + 1, third - second - 1);
    if (!host.empty() && host != HostName())
        return false;
    return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

CLockFile::CLockFile(std::string path) : m_path(std::move(path)) {}

CLockFile::~CLockFile()
{
    Release();
}

bool CLockFile::Take(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // The flock keeps anyone from removing the lock as stale while it is held.
            ::flock(fd, LOCK_EX | LOCK_NB);
            const std::string text = std::to_string(::getpid()) + '\n' + ProgramName() + '\n' + HostName() + '\n';
            if (WriteAll(fd, text)) {
                m_fd = fd;
                return true;
            }
            m_problem = std::string("cannot write the lock file ") + m_path + ": " + std::strerror(errno);
            ::unlink(m_path.c_str());
            ::close(fd);
            return false;
        }
        if (errno != EEXIST) {
            m_problem = std::string("cannot create the lock file ") + m_path + ": " + std::strerror(errno);
            return false;
        }
        const Found found = Inspect();
        if (found == Found::NotARegularFile) {
            m_problem = "the lock file " + m_path + " is not a regular file";
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            const auto seconds = std::chrono::duration<double>(wait).count();
            char waited[32];
            std::snprintf(waited, sizeof waited, "%g s", seconds);
            m_problem = "the lock file " + m_path + " was not released within " + waited;
            return false;
        }
        if (found == Found::Held)
            std::this_thread::sleep_for(kRetryInterval);
    }
}

void CLockFile::Release()
{
    if (m_fd < 0)
        return;
    // Only our own: a lock taken away as stale may have been replaced.
    struct stat mine {};
    struct stat there {};
    if (::fstat(m_fd, &mine) == 0 && ::lstat(m_path.c_str(), &there) == 0 && SameFile(mine, there))
        ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}

// What lies at the path where the lock could not be created. Opened without
// following a link and without waiting for a writer, checked with fstat.
CLockFile::Found CLockFile::Inspect() const
{
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Found::Gone;
        // ELOOP is a symbolic link; ENXIO a socket. Anything else (a lock
        // another user made, say) cannot be judged: wait for it.
        return errno == ELOOP || errno == ENXIO ? Found::NotARegularFile : Found::Held;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Found::NotARegularFile;
    }
    char buffer[1024];
    const ssize_t length = ::read(fd, buffer, sizeof buffer);
    const std::string text(buffer, length > 0 ? std::size_t(length) : 0);
    const std::time_t age = std::time(nullptr) - info.st_mtime;
    const bool stale = NamesEndedProcess(text) || age > kStaleAge || age < -kStaleAge;

    bool removed = false;
    struct stat there {};
    if (stale && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(m_path.c_str(), &there) == 0 && SameFile(info, there))
        removed = ::unlink(m_path.c_str()) == 0;
    ::close(fd);
    return removed ? Found::Gone : Found::Held;
}
