#include "platform/storage/lockfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

namespace {

constexpr auto kRetryInterval = std::chrono::milliseconds(50);

}  // namespace

CLockFile::CLockFile(std::string path) : m_path(std::move(path)) {}

bool CLockFile::Refuse(std::string problem)
{
    m_fd = CFileDescriptor();
    m_problem = std::move(problem);
    return false;
}

bool CLockFile::Take(std::chrono::milliseconds wait)
{
    const std::string notRegular = "the lock file " + m_path + " is not a regular file";
    // 1. What lies at the path is looked at before anything opens it.
    struct stat info {};
    if (::lstat(m_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return Refuse(notRegular);
    // 2. Opened or made without following a link or waiting for a writer;
    //    should something else have been put there meanwhile, it is refused
    //    now. Reading is all flock() needs.
    m_fd = CFileDescriptor(
        ::open(m_path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (m_fd.Get() < 0) {
        if (errno == ELOOP || errno == ENXIO)
            return Refuse(notRegular);
        return Refuse("cannot open the lock file " + m_path + ": " + std::strerror(errno));
    }
    if (::fstat(m_fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return Refuse(notRegular);

    // 3. The lock itself, tried again while another process holds it.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(m_fd.Get(), LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return Refuse("cannot lock " + m_path + ": " + std::strerror(errno));
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            char waited[32];
            std::snprintf(waited, sizeof waited, "%g s", std::chrono::duration<double>(wait).count());
            return Refuse("the lock file " + m_path + " was not released within " + waited);
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kRetryInterval, deadline - now));
    }
}

void CLockFile::Release()
{
    m_fd = CFileDescriptor();
}
