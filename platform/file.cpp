#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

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

bool CFile::OpenForReading(const std::string& path)
{
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_error = IsOtherThanRegular(path) ? 0 : errno;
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
    const char* bytes = static_cast<const char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            return false;
        }
        bytes += n;
        size -= std::size_t(n);
    }
    return true;
}
