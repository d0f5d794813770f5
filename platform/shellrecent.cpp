// GLib's C API only: no Qt header here, so Qt's `signals` macro never meets
// GLib's struct members of that name.
#include "platform/shellrecent.h"

#include <gio/gio.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <vector>

namespace {

constexpr const char* kPrivacySchema = "org.gnome.desktop.privacy";
constexpr const char* kRememberKey = "remember-recent-files";
constexpr const char* kApplicationName = "Vantor";
constexpr const char* kApplicationExec = "vantor %f";
constexpr const char* kFallbackMimeType = "application/octet-stream";

struct GFreeDeleter {
    void operator()(gpointer p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;

struct GObjectDeleter {
    void operator()(gpointer p) const { g_object_unref(p); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

struct SchemaDeleter {
    void operator()(GSettingsSchema* p) const { g_settings_schema_unref(p); }
};
struct SchemaKeyDeleter {
    void operator()(GSettingsSchemaKey* p) const { g_settings_schema_key_unref(p); }
};
struct BookmarkFileDeleter {
    void operator()(GBookmarkFile* p) const { g_bookmark_file_free(p); }
};
struct DateTimeDeleter {
    void operator()(GDateTime* p) const { g_date_time_unref(p); }
};

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// $HOME as the shell sees it, else the password database; empty when neither
// gives an absolute folder. GLib's g_get_home_dir() caches its answer for the
// process, so it is not used: the environment is read on each call.
std::string HomeFolder()
{
    if (const char* home = g_getenv("HOME"); IsAbsolute(home))
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && IsAbsolute(found->pw_dir))
        return found->pw_dir;
    return {};
}

// The document's MIME type from GIO's content type: from the file's name and
// first bytes where it can be read, from its name alone where not.
std::string MimeTypeOf(const std::string& fullPath)
{
    // The local VFS directly: the path is local, and the default VFS may load
    // modules that talk to the session bus.
    GObjectPtr<GFile> file(g_vfs_get_file_for_path(g_vfs_get_local(), fullPath.c_str()));
    GObjectPtr<GFileInfo> info(file ? g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                         G_FILE_QUERY_INFO_NONE, nullptr, nullptr)
                                    : nullptr);
    GCharPtr contentType;
    if (info && g_file_info_get_content_type(info.get()))
        contentType.reset(g_strdup(g_file_info_get_content_type(info.get())));
    else
        contentType.reset(g_content_type_guess(fullPath.c_str(), nullptr, 0, nullptr));

    GCharPtr mime(contentType ? g_content_type_get_mime_type(contentType.get()) : nullptr);
    return mime ? std::string(mime.get()) : std::string(kFallbackMimeType);
}

using BookmarkFilePtr = std::unique_ptr<GBookmarkFile, BookmarkFileDeleter>;

// The list in `path` to build on: the file's entries when it parses, an empty
// list when there is no file or an empty one (nothing in it to lose), null when
// it cannot be read or does not parse and so must be left alone.
BookmarkFilePtr LoadExisting(const std::string& path)
{
    BookmarkFilePtr bookmarks(g_bookmark_file_new());
    GError* error = nullptr;
    if (g_bookmark_file_load_from_file(bookmarks.get(), path.c_str(), &error))
        return bookmarks;
    const bool missing = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
    g_error_free(error);
    struct stat info {};
    const bool empty = !missing && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
    // A failed load may have kept part of the file: start afresh.
    return missing || empty ? BookmarkFilePtr(g_bookmark_file_new()) : nullptr;
}

} // namespace

namespace {

bool ReadRememberRecentFiles()
{
    // Not owned; null when no schema is installed anywhere.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return true;
    std::unique_ptr<GSettingsSchema, SchemaDeleter> schema(g_settings_schema_source_lookup(source, kPrivacySchema, TRUE));
    // A relocatable schema has no path of its own and cannot be read here.
    if (!schema || !g_settings_schema_get_path(schema.get()) || !g_settings_schema_has_key(schema.get(), kRememberKey))
        return true;
    std::unique_ptr<GSettingsSchemaKey, SchemaKeyDeleter> key(g_settings_schema_get_key(schema.get(), kRememberKey));
    if (!g_variant_type_equal(g_settings_schema_key_get_value_type(key.get()), G_VARIANT_TYPE_BOOLEAN))
        return true;

    // Whatever the settings backend attaches goes to a context of this
    // thread's own, which ends with the read.
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    bool remember = true;
    {
        GObjectPtr<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
        remember = g_settings_get_boolean(settings.get(), kRememberKey);
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return remember;
}

std::shared_future<bool>& Prefetched()
{
    static std::shared_future<bool> answer;
    return answer;
}

}  // namespace

void AfxPrefetchRecentDocumentsAllowed()
{
    if (!Prefetched().valid())
        Prefetched() = std::async(std::launch::async, ReadRememberRecentFiles).share();
}

bool AfxRecentDocumentsAllowed()
{
    return Prefetched().valid() ? Prefetched().get() : ReadRememberRecentFiles();
}

std::string AfxRecentDocumentsFile()
{
    std::string folder;
    if (const char* dataHome = g_getenv("XDG_DATA_HOME"); IsAbsolute(dataHome)) {
        folder = dataHome;
    } else {
        const std::string home = HomeFolder();
        if (home.empty())
            return {};
        folder = home + "/.local/share";
    }
    return folder + "/recently-used.xbel";
}

void AfxAddToRecentDocuments(const std::string& fullPath)
{
    if (!IsAbsolute(fullPath.c_str()))
        return;
    const std::string listFile = AfxRecentDocumentsFile();
    if (listFile.empty())
        return;
    GCharPtr uri(g_filename_to_uri(fullPath.c_str(), nullptr, nullptr));
    if (!uri)
        return;
    GCharPtr folder(g_path_get_dirname(listFile.c_str()));
    if (g_mkdir_with_parents(folder.get(), 0700) != 0)
        return;

    BookmarkFilePtr bookmarks = LoadExisting(listFile);
    if (!bookmarks)
        return;

    // 1. The entry, created with its added date when new.
    const std::string mime = MimeTypeOf(fullPath);
    g_bookmark_file_set_mime_type(bookmarks.get(), uri.get(), mime.c_str());
    // 2. This program among the entry's applications; a second use counts up.
    g_bookmark_file_add_application(bookmarks.get(), uri.get(), kApplicationName, kApplicationExec);
    // 3. Visited and modified now.
    std::unique_ptr<GDateTime, DateTimeDeleter> now(g_date_time_new_now_utc());
    g_bookmark_file_set_visited_date_time(bookmarks.get(), uri.get(), now.get());
    g_bookmark_file_set_modified_date_time(bookmarks.get(), uri.get(), now.get());

    // Written to a temporary file and renamed (g_file_set_contents), so a
    // failure leaves the previous list as it was.
    g_bookmark_file_to_file(bookmarks.get(), listFile.c_str(), nullptr);
}
