#include "platform/storage/xbelfile.h"

#include "platform/storage/mimetype.h"
#include "platform/storage/wholefile.h"
#include "platform/storage/xbeltext.h"

#include <glib.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <limits>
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

// How many times an update starts again when another program wrote the list
// while it was made; each round reads and writes the list once.
constexpr int kAttempts = 8;

std::function<void()> g_beforeReplace;

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// What tells one version of the list from another: a writer that replaces it
// makes a new file, one that writes in place changes its size or its time. A
// rename changes a file's status time, so that time is left out.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    explicit Identity(const struct stat& info)
        : device(info.st_dev), inode(info.st_ino), size(info.st_size), modified(info.st_mtim)
    {
    }
    bool operator==(const Identity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// The identity of what `path` names now; nullopt when nothing is there.
std::optional<Identity> IdentityAt(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? std::optional<Identity>(info) : std::nullopt;
}

// The list file as it is on disk: where to write it, which version of it
// this is, and what it holds.
struct ListOnDisk {
    std::string target;                // the file a symbolic link points to, else the path itself
    std::optional<Identity> identity;  // nullopt: there is no list yet
    std::string bytes;
    // The list read, open until it is replaced, so that no new file can take
    // its inode number meanwhile and pass for it.
    CFileDescriptor held;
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
        return errno == ENOENT ? std::optional<ListOnDisk>(std::move(list)) : std::nullopt;

    struct stat before {};
    std::optional<std::string> target = AfxFileToReplace(path);
    if (stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode) || !target)
        return std::nullopt;
    list.target = std::move(*target);
    list.held = AfxOpenForReading(path);
    WholeFile file = AfxReadWholeFile(list.held.Get(), std::numeric_limits<std::size_t>::max());
    // Still the file checked above, not one put in its place since.
    if (file.status != WholeFile::Status::Read || file.info.st_dev != before.st_dev ||
        file.info.st_ino != before.st_ino)
        return std::nullopt;
    list.identity.emplace(file.info);
    list.bytes = std::move(file.bytes);
    return list;
}

bool Parses(std::string_view text)
{
    BookmarkFilePtr bookmarks(g_bookmark_file_new());
    return g_bookmark_file_load_from_data(bookmarks.get(), text.data(), text.size(), nullptr);
}

// GLib's own list with no entries: the start of a new list.
std::string EmptyList()
{
    BookmarkFilePtr bookmarks(g_bookmark_file_new());
    gsize size = 0;
    GCharPtr data(g_bookmark_file_to_data(bookmarks.get(), &size, nullptr));
    return data ? std::string(data.get(), size) : std::string();
}

// The <bookmark> element for the document after this use: the entry as
// `oldElement` has it (none: a new one, dated now) brought up to date by
// GLib, and written by GLib alone in a list of its own. `rootStart` is the
// list's text up to the end of its root's start tag, which declares the
// names the entry's elements use.
std::optional<std::string> UpdatedElement(std::string_view rootStart, std::optional<std::string_view> oldElement,
                                          const char* uri, const XbelEntry& entry)
{
    std::string alone(rootStart);
    alone.append("\n").append(oldElement.value_or("")).append("\n</xbel>\n");
    BookmarkFilePtr bookmarks(g_bookmark_file_new());
    if (!g_bookmark_file_load_from_data(bookmarks.get(), alone.data(), alone.size(), nullptr))
        return std::nullopt;

    const std::string mime = AfxMimeTypeFromName(entry.documentPath);
    g_bookmark_file_set_mime_type(bookmarks.get(), uri, mime.c_str());
    g_bookmark_file_add_application(bookmarks.get(), uri, entry.appName.c_str(), entry.appExec.c_str());
    std::unique_ptr<GDateTime, DateTimeDeleter> now(g_date_time_new_now_utc());
    g_bookmark_file_set_visited_date_time(bookmarks.get(), uri, now.get());
    g_bookmark_file_set_modified_date_time(bookmarks.get(), uri, now.get());

    gsize size = 0;
    GCharPtr data(g_bookmark_file_to_data(bookmarks.get(), &size, nullptr));
    if (!data)
        return std::nullopt;
    const std::string_view written(data.get(), size);
    const std::optional<XbelLayout> layout = AfxScanXbel(written);
    if (!layout || layout->entries.size() != 1)
        return std::nullopt;
    const XbelLayout::Entry& element = layout->entries.front();
    return std::string(written.substr(element.begin, element.end - element.begin));
}

// The list's text with the document's entry added or brought up to date;
// nullopt when the list must be left as it is.
std::optional<std::string> UpdatedList(const std::string& bytes, const char* uri, const XbelEntry& entry)
{
    // An empty file has nothing in it to lose.
    const std::string text = bytes.empty() ? EmptyList() : bytes;
    if (!Parses(text))
        return std::nullopt;
    const std::optional<XbelLayout> layout = AfxScanXbel(text);
    if (!layout)
        return std::nullopt;
    std::optional<std::string_view> oldElement;
    for (const XbelLayout::Entry& old : layout->entries) {
        if (old.href == uri)
            oldElement = std::string_view(text).substr(old.begin, old.end - old.begin);
    }
    const std::optional<std::string> element =
        UpdatedElement(std::string_view(text).substr(0, layout->rootEnd), oldElement, uri, entry);
    if (!element)
        return std::nullopt;
    std::string updated = AfxXbelWithEntry(text, *layout, uri, *element);
    // GLib's writer can leave an attribute unescaped: what it cannot read
    // back would be lost for every program, so it never replaces the list.
    if (!Parses(updated))
        return std::nullopt;
    return updated;
}

enum class Replaced {
    Done,
    Changed,  // someone else wrote the list since it was read: it stays theirs
    Failed,
};

// Whether the file system cannot rename with renameat2's flags (NFS): a plain
// rename after the check is all there is then.
bool FlagsUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS;
}

// Puts the new list where there was none, unless one has come meanwhile.
Replaced Create(const std::string& target, const std::string& temporary)
{
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return Replaced::Done;
    const int error = errno;
    if (FlagsUnsupported(error) && rename(temporary.c_str(), target.c_str()) == 0)
        return Replaced::Done;
    unlink(temporary.c_str());
    return error == EEXIST ? Replaced::Changed : Replaced::Failed;
}

// Swaps the new list (`ours`, at `temporary`) with the old one in one step,
// then looks at what came out: the list that was read, or a newer one another
// program put there in the moment since the check. That one goes back in
// place (and should yet another writer have come in between, that one in
// turn), and the update starts again. Whatever is left at `temporary` goes.
Replaced Swap(const std::string& target, const std::string& temporary, const Identity& read, const Identity& ours)
{
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
        if (FlagsUnsupported(errno) && rename(temporary.c_str(), target.c_str()) == 0)
            return Replaced::Done;
        unlink(temporary.c_str());
        return Replaced::Failed;
    }
    Identity meantOut = read;
    Identity putIn = ours;
    for (int round = 0; round < kAttempts; ++round) {
        const std::optional<Identity> out = IdentityAt(temporary);
        if (!out || *out == meantOut)
            break;
        if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0)
            break;
        meantOut = putIn;
        putIn = *out;
    }
    unlink(temporary.c_str());
    return putIn == ours ? Replaced::Done : Replaced::Changed;
}

// A temporary file in the same folder takes the list's place once complete:
// readers see the old list or the new one, never a part. The list must still
// be the one `list` read: checked before, and made sure of as it is replaced.
Replaced Replace(const std::string& path, const ListOnDisk& list, const std::string& text)
{
    const std::optional<TemporaryFile> written = AfxWriteBeside(list.target, text, kNewListMode);
    if (!written)
        return Replaced::Failed;
    const std::string& temporary = written->path;
    // Most writers in between show here, before anything is replaced.
    if (IdentityAt(path) != list.identity) {
        unlink(temporary.c_str());
        return Replaced::Changed;
    }
    if (g_beforeReplace)
        g_beforeReplace();
    return list.identity ? Swap(list.target, temporary, *list.identity, Identity(written->info))
                         : Create(list.target, temporary);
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
    GCharPtr folder(g_path_get_dirname(listFile.c_str()));
    if (g_mkdir_with_parents(folder.get(), 0700) != 0)
        return false;

    // 2. Read, update and replace, again from the start while other programs
    //    write the list in between.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::optional<ListOnDisk> list = ReadList(listFile);
        if (!list)
            return false;
        const std::optional<std::string> updated = UpdatedList(list->bytes, uri.get(), entry);
        if (!updated)
            return false;
        switch (Replace(listFile, *list, *updated)) {
        case Replaced::Done:
            return true;
        case Replaced::Failed:
            return false;
        case Replaced::Changed:
            break;
        }
    }
    return false;
}

void AfxSetXbelBeforeReplaceForTesting(std::function<void()> hook)
{
    g_beforeReplace = std::move(hook);
}
