#include "platform/storage/file.h"

#include "platform/storage/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

int SystemOpen(const char* path, int flags, unsigned mode)
{
    return ::open(path, flags, mode_t(mode));
}

CFile::OpenCall g_open = SystemOpen;

// Whether `path` names something that exists but is no regular file (a
// socket cannot even be opened; a FIFO may appear between a check and an open).
bool IsOtherThanRegular(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

CFile::~CFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CFile::SetOpenCallForTesting(OpenCall call)
{
    g_open = call ? call : SystemOpen;
}

bool CFile::OpenForReading(const std::string& path)
{
    m_fd = g_open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (m_fd < 0) {
        m_error = errno;
        if (IsOtherThanRegular(path))
            m_error = 0;
        return false;
    }
    struct stat info {};
    if (fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_error = 0;
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_length = info.st_size;
    return true;
}

bool CFile::OpenForWriting(const std::string& path)
{
    if (IsOtherThanRegular(path)) {
        m_error = 0;
        return false;
    }
    // O_NONBLOCK: should a FIFO appear in the meantime, opening it fails rather than waits.
    m_fd = g_open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        // Kept before the check below, whose stat() sets errno of its own.
        const int error = errno;
        m_error = IsOtherThanRegular(path) ? 0 : error;
        return false;
    }
    return true;
}

bool CFile::Close()
{
    if (m_fd < 0)
        return true;
    const int result = ::close(m_fd);
    m_fd = -1;
    if (result != 0) {
        m_error = errno;
        return false;
    }
    return true;
}

std::size_t CFile::Read(void* buffer, std::size_t size)
{
    const ssize_t n = ::read(m_fd, buffer, size);
    if (n < 0) {
        m_error = errno;
        return 0;
    }
    return std::size_t(n);
}

bool CFile::Write(const void* buffer, std::size_t size)
{
    if (AfxWriteAll(m_fd, std::string_view(static_cast<const char*>(buffer), size)))
        return true;
    m_error = errno;
    return false;
}
