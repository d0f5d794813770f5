// Whole files, as the settings store, the desktop's recent list and the
// desktop-settings reader keep them: read without ever blocking on what is
// not a regular file, written all, and replaced in one step.
//
// Every open here passes O_NONBLOCK and is checked with fstat before a byte is
// read: a FIFO or a device put where a file was expected is refused, never
// waited on or read without end.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One file descriptor, closed when the object goes.
class CFileDescriptor {
public:
    explicit CFileDescriptor(int fd = -1) : m_fd(fd) {}
    ~CFileDescriptor();
    CFileDescriptor(CFileDescriptor&& other) noexcept;
    CFileDescriptor& operator=(CFileDescriptor&& other) noexcept;
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    int Get() const { return m_fd; }
    // Closes it now; false when close() reports an error (the last write to a
    // file can fail only there).
    bool Close();

private:
    int m_fd;
};

// A file read whole.
struct WholeFile {
    enum class Status {
        Read,
        Missing,  // nothing at the path (nor at a folder on the way)
        Failed,   // anything else: no permission, not a regular file, too large, a read error
    };
    Status status = Status::Missing;
    std::string bytes;
    struct stat info {};  // of the file read (Read only)
};

// Opens `path` for reading as AfxReadWholeFile does: without blocking and
// without making it the controlling terminal. The descriptor is -1 on failure,
// errno set.
CFileDescriptor AfxOpenForReading(const std::string& path);

// The regular file open at `fd`, read from where it stands to its end; Failed
// when it is no regular file or holds more than `maxSize` bytes.
WholeFile AfxReadWholeFile(int fd, std::size_t maxSize);
WholeFile AfxReadWholeFile(const std::string& path, std::size_t maxSize);

// Writes all of `bytes` to `fd`, through partial writes and signals; false
// with errno set on an error.
bool AfxWriteAll(int fd, std::string_view bytes);

// A new file beside `target`, in its folder so that a rename can put it in
// place, holding `bytes`, flushed to disk and closed. It takes the
// permissions of the file at `target` when there is one, else `newFileMode`
// less the umask. Nullopt with errno set when it cannot be written whole; no
// file is left then.
struct TemporaryFile {
    std::string path;
    struct stat info {};
};
std::optional<TemporaryFile> AfxWriteBeside(const std::string& target, std::string_view bytes, mode_t newFileMode);

// The file that replacing `path` replaces: the one a symbolic link there
// leads to, else `path` itself. Nullopt for a link that leads nowhere.
std::optional<std::string> AfxFileToReplace(const std::string& path);

// Replaces the file at `path` with `bytes` in one step (AfxWriteBeside, then
// rename): a reader finds the old file or the new one, never a part, and a
// failed write leaves the old one as it was. A symbolic link is written
// through: the file it leads to is replaced and the link stays. False with
// errno set on failure.
bool AfxReplaceFile(const std::string& path, std::string_view bytes, mode_t newFileMode);
