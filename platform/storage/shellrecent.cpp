// GLib's C API only: no Qt header here, so Qt's `signals` macro never meets
// GLib's struct members of that name.
#include "platform/storage/shellrecent.h"

#include "platform/storage/xbelfile.h"

#include <gio/gio.h>

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr const char* kPrivacySchema = "org.gnome.desktop.privacy";
constexpr const char* kRememberKey = "remember-recent-files";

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

// The one thread that writes the desktop's list, and its queue of paths.
struct Worker {
    struct Job {
        std::string listFile;
        XbelEntry entry;
    };
    std::mutex mutex;
    std::condition_variable wake;     // a job was queued
    std::condition_variable drained;  // the queue ran empty and nothing is being written
    std::deque<Job> queue;
    bool busy = false;
};

std::atomic<bool> g_workerStarted{false};

void RunWorker(Worker* worker)
{
    std::unique_lock lock(worker->mutex);
    for (;;) {
        worker->wake.wait(lock, [worker] { return !worker->queue.empty(); });
        const Worker::Job job = std::move(worker->queue.front());
        worker->queue.pop_front();
        worker->busy = true;
        lock.unlock();
        AfxAddToXbelFile(job.listFile, job.entry);
        lock.lock();
        worker->busy = false;
        if (worker->queue.empty())
            worker->drained.notify_all();
    }
}

// Started with the first path. Never destroyed, and the thread never joined:
// at exit the thread may still wait for work, or, when the exit step stopped
// waiting for it, still be writing.
Worker& TheWorker()
{
    static Worker* const worker = [] {
        auto* created = new Worker;
        std::thread(RunWorker, created).detach();
        g_workerStarted = true;
        return created;
    }();
    return *worker;
}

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

void AfxAddToRecentDocuments(const std::string& fullPath, const std::string& appName, const std::string& appExec)
{
    if (fullPath.empty() || fullPath.front() != '/')
        return;
    // The environment is read here, on the caller's thread, never on the worker.
    std::string listFile = AfxRecentDocumentsFile();
    if (listFile.empty())
        return;
    Worker& worker = TheWorker();
    {
        const std::lock_guard lock(worker.mutex);
        worker.queue.push_back({std::move(listFile), {fullPath, appName, appExec}});
    }
    worker.wake.notify_one();
}

bool AfxFlushRecentDocuments(std::chrono::milliseconds timeout)
{
    if (!g_workerStarted.load())
        return true;
    Worker& worker = TheWorker();
    std::unique_lock lock(worker.mutex);
    return worker.drained.wait_for(lock, timeout, [&worker] { return worker.queue.empty() && !worker.busy; });
}
