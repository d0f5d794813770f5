/*
 * Reads and writes whole files through descriptors owned by CFileDescriptor, which closes them
 * when it goes. Reading checks with fstat that the open descriptor is a regular file within the
 * size limit, then reads in 64 KiB chunks. Replacing resolves a symbolic link at the path, writes
 * a uniquely named file in the target's folder, syncs and closes it, and only then renames it over
 * the target. Whenever a temporary file exists and a later step fails, it is unlinked and errno is
 * put back to the first failure's value.
 */
#include "platform/storage/wholefile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

// Opens a file of a name beside `target` that nothing has yet, for writing,
// created with `mode` less the umask (mkostemp would give 0600 whatever the
// caller wants); -1 with errno set when none can be made.
CFileDescriptor CreateBeside(const std::string& target, mode_t mode, std::string& name)
{
    // The terminator is not counted, so there are 62 letters: a random byte of 200 picks index 200
    // % 62 = 14, the letter 'o'.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Only a name already taken (EEXIST) leads to another try; after 100 taken names the
    // descriptor returned is -1.
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
            return CFileDescriptor();
        name = target + '.';
        for (const unsigned char byte : random)
            name += kLetters[byte % (sizeof kLetters - 1)];
        // O_EXCL makes the open fail on a name that exists, so another writer's file is never
        // taken over; O_NOFOLLOW refuses a link there.
        CFileDescriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode));
        // errno is looked at only when the open failed, because a valid descriptor ends the test
        // first.
        if (fd.Get() >= 0 || errno != EEXIST)
            return fd;
    }
    return CFileDescriptor();
}

}  // namespace

CFileDescriptor::~CFileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// `other` is left at -1, so its destructor closes nothing.
CFileDescriptor::CFileDescriptor(CFileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

CFileDescriptor& CFileDescriptor::operator=(CFileDescriptor&& other) noexcept
{
    // The descriptor this object held passes to `other`, which closes it when it is destroyed.
    std::swap(m_fd, other.m_fd);
    return *this;
}

bool CFileDescriptor::Close()
{
    // The descriptor is given up before close() runs, so it counts as closed even when close
    // reports an error; holding none counts as success.
    return m_fd < 0 || ::close(std::exchange(m_fd, -1)) == 0;
}

CFileDescriptor AfxOpenForReading(const std::string& path)
{
    return CFileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

WholeFile AfxReadWholeFile(int fd, std::size_t maxSize)
{
    WholeFile file;
    // Failed is set first so that every early return reports failure.
    file.status = WholeFile::Status::Failed;
    if (::fstat(fd, &file.info) != 0 || !S_ISREG(file.info.st_mode) || std::size_t(file.info.st_size) > maxSize)
        return file;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return file;
        }
        // A file that grew past the limit while it was read is too large as well.
        if (std::size_t(got) > maxSize - file.bytes.size())
            return file;
        file.bytes.append(buffer, std::size_t(got));
    }
    file.status = WholeFile::Status::Read;
    return file;
}

WholeFile AfxReadWholeFile(const std::string& path, std::size_t maxSize)
{
    const CFileDescriptor fd = AfxOpenForReading(path);
    if (fd.Get() < 0) {
        WholeFile file;
        // errno still holds the open's error here, as the descriptor is not closed until the
        // return.
        file.status = errno == ENOENT || errno == ENOTDIR ? WholeFile::Status::Missing : WholeFile::Status::Failed;
        return file;
    }
    return AfxReadWholeFile(fd.Get(), maxSize);
}

bool AfxWriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes ends the loop as a failure too, so it cannot spin.
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

std::optional<TemporaryFile> AfxWriteBeside(const std::string& target, std::string_view bytes, mode_t newFileMode)
{
    struct stat existing {};
    // stat follows links, so the mode kept is that of the file a link leads to.
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    TemporaryFile file;
    // 07777 keeps the permission and special bits and drops the file-type bits.
    CFileDescriptor fd = CreateBeside(target, replacing ? existing.st_mode & 07777 : newFileMode, file.path);
    if (fd.Get() < 0)
        return std::nullopt;
    // The umask applies to a new file's mode; one that replaces a file keeps
    // that file's mode exactly.
    bool written = AfxWriteAll(fd.Get(), bytes) && (!replacing || ::fchmod(fd.Get(), existing.st_mode & 07777) == 0) &&
                   ::fsync(fd.Get()) == 0 && ::fstat(fd.Get(), &file.info) == 0;
    // Saved before Close and unlink can overwrite it.
    int error = errno;
    // A close error counts only when every step before it succeeded, so the earliest failure's
    // errno is the one reported.
    if (!fd.Close() && written) {
        written = false;
        error = errno;
    }
    if (written)
        return file;
    ::unlink(file.path.c_str());
    errno = error;
    return std::nullopt;
}

std::optional<std::string> AfxFileToReplace(const std::string& path)
{
    struct stat link {};
    // Anything that is not a link, or that lstat cannot see, is replaced at the path itself.
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return std::nullopt;
    return std::string(resolved);
}

bool AfxReplaceFile(const std::string& path, std::string_view bytes, mode_t newFileMode)
{
    const std::optional<std::string> target = AfxFileToReplace(path);
    if (!target)
        return false;
    const std::optional<TemporaryFile> file = AfxWriteBeside(*target, bytes, newFileMode);
    if (!file)
        return false;
    // The temporary file sits in the target's folder, so the rename swaps the name in one step.
    if (::rename(file->path.c_str(), target->c_str()) == 0)
        return true;
    const int error = errno;
    ::unlink(file->path.c_str());
    errno = error;
    return false;
}
