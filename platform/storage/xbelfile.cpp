// GLib's C API only: no Qt header here, so Qt's `signals` macro never meets
// GLib's struct members of that name.
#include "platform/storage/xbelfile.h"

#include "platform/storage/mimetype.h"

#include <glib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr mode_t kNewListMode = 0600;

struct GFreeDeleter {
    void operator()(gpointer p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;

struct BookmarkFileDeleter {
    void operator()(GBookmarkFile* p) const { g_bookmark_file_free(p); }
};
using BookmarkFilePtr = std::unique_ptr<GBookmarkFile, BookmarkFileDeleter>;

struct DateTimeDeleter {
    void operator()(GDateTime* p) const { g_date_time_unref(p); }
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now and says whether the close went well (the last write error
    // can show only here).
    bool Close() { return close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The list file as it is on disk: where to write it, with which permissions,
// and what it holds now.
struct ListOnDisk {
    std::string target;  // the file a symbolic link points to, else the path itself
    mode_t mode = kNewListMode;
    std::optional<std::string> bytes;  // nullopt: there is no list yet
};

// Reads the list without ever opening what is not a regular file: a FIFO
// would block the open, a device could be read for ever. Nullopt when the list
// must be left alone.
std::optional<ListOnDisk> ReadList(const std::string& path)
{
    ListOnDisk list;
    list.target = path;
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0)
        return errno == ENOENT ? std::optional<ListOnDisk>(list) : std::nullopt;

    struct stat before {};
    if (stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode))
        return std::nullopt;
    if (S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved))
            return std::nullopt;
        list.target = resolved;
    }
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    // Still the file checked above, not one put in its place since.
    if (fd.get() < 0 || fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != before.st_dev ||
        opened.st_ino != before.st_ino)
        return std::nullopt;
    list.mode = opened.st_mode & 07777;

    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(fd.get(), buffer, sizeof buffer);
        if (got > 0)
            bytes.append(buffer, std::size_t(got));
        else if (got == 0)
            break;
        else if (errno != EINTR)
            return std::nullopt;
    }
    list.bytes = std::move(bytes);
    return list;
}

// The entries to build on: the list's when it parses, none when there is no
// list or an empty one (nothing in it to lose); null when it does not parse.
BookmarkFilePtr Parse(const std::optional<std::string>& bytes)
{
    BookmarkFilePtr bookmarks(g_bookmark_file_new());
    if (!bytes || bytes->empty())
        return bookmarks;
    if (!g_bookmark_file_load_from_data(bookmarks.get(), bytes->data(), bytes->size(), nullptr))
        return nullptr;
    return bookmarks;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// A temporary file in the same folder, renamed over `target` once complete:
// readers see the old list or the new one, never a part.
bool Replace(const std::string& target, const char* data, std::size_t size, mode_t mode)
{
    std::string temporary = target + ".XXXXXX";
    FileDescriptor fd(mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    bool written = WriteAll(fd.get(), data, size) && fchmod(fd.get(), mode) == 0 && fsync(fd.get()) == 0;
    written = fd.Close() && written;
    if (written && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

}  // namespace

bool AfxAddToXbelFile(const std::string& listFile, const XbelEntry& entry)
{
    // 1. The document: a regular file, named by an absolute path, and a
    //    program to name (an entry without one is dropped as the list is written).
    if (entry.documentPath.empty() || entry.documentPath.front() != '/' || entry.appName.empty() ||
        entry.appExec.empty() || !IsRegularFile(entry.documentPath))
        return false;
    GCharPtr uri(g_filename_to_uri(entry.documentPath.c_str(), nullptr, nullptr));
    if (!uri)
        return false;

    // 2. The list as it is, in a folder that exists.
    GCharPtr folder(g_path_get_dirname(listFile.c_str()));
    if (g_mkdir_with_parents(folder.get(), 0700) != 0)
        return false;
    const std::optional<ListOnDisk> list = ReadList(listFile);
    if (!list)
        return false;
    BookmarkFilePtr bookmarks = Parse(list->bytes);
    if (!bookmarks)
        return false;

    // 3. The entry, created with its added date when new; this program among
    //    its applications (a second use counts up); visited and modified now.
    const std::string mime = AfxMimeTypeFromName(entry.documentPath);
    g_bookmark_file_set_mime_type(bookmarks.get(), uri.get(), mime.c_str());
    g_bookmark_file_add_application(bookmarks.get(), uri.get(), entry.appName.c_str(), entry.appExec.c_str());
    std::unique_ptr<GDateTime, DateTimeDeleter> now(g_date_time_new_now_utc());
    g_bookmark_file_set_visited_date_time(bookmarks.get(), uri.get(), now.get());
    g_bookmark_file_set_modified_date_time(bookmarks.get(), uri.get(), now.get());

    // 4. The whole list, replacing the old one at once.
    gsize size = 0;
    GCharPtr data(g_bookmark_file_to_data(bookmarks.get(), &size, nullptr));
    return data && Replace(list->target, data.get(), size, list->mode);
}
