#include "platform/storage/shellrecent.h"

#include "platform/storage/desktopsettings.h"
#include "platform/storage/desktopsettingsfiles.h"
#include "platform/storage/xbelfile.h"
#include "platform/storage/xdgfolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace {

constexpr const char* kPrivacySchema = "org.gnome.desktop.privacy";
constexpr const char* kRememberKey = "remember-recent-files";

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

// The switch from the settings files alone; nullopt when they do not tell.
std::optional<bool> ReadRememberRecentFilesFromFiles()
{
    switch (AfxReadDesktopSwitchFromFiles(AfxThisProcessDesktopSettingsFiles(), kPrivacySchema, kRememberKey)) {
    case DesktopSwitch::Off:
        return false;
    case DesktopSwitch::On:
    case DesktopSwitch::Missing:
        return true;
    case DesktopSwitch::Unknown:
        break;
    }
    return std::nullopt;
}

// Whether this process runs one thread only, so that a child forked now may
// load libraries: a lock another thread held at the fork would never be
// released in the child.
bool SingleThreaded()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return false;
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(tasks);
    return count == 1;
}

// The process that reads the switch, and the pipe its one-byte answer comes
// through ('0' not allowed, '1' allowed).
struct Reader {
    pid_t pid = -1;
    int answer = -1;
};
Reader g_reader;
std::optional<bool> g_prefetched;

// The reader's side: GIO is loaded, and the backend's threads and bus
// connection live, in this process only; they end with it. A function of its
// own, never inlined, so that a profile can tell the reader's work apart from
// what it inherited from the program.
[[noreturn, gnu::noinline]] void RunDesktopSwitchReader(pid_t parent, int answer)
{
    // Nothing is left behind when the program dies first.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(0);
    // A missing schema or key allows.
    const char byte = AfxReadDesktopSwitch(kPrivacySchema, kRememberKey).value_or(true) ? '1' : '0';
    ssize_t written = 0;
    do
        written = write(answer, &byte, 1);
    while (written < 0 && errno == EINTR);
    // No exit handlers, no stdio buffers: they are the program's.
    _exit(0);
}

// The reader's answer, waited for `wait` at most; a reader that has not
// answered by then is ended. Either way it is reaped. A reader that died or
// was ended without answering allows, as a missing schema does.
bool CollectReader(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    char byte = '1';
    bool answered = false;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd answer{g_reader.answer, POLLIN, 0};
        const int ready = poll(&answer, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        // A signal (a session end, kept for the event loop) does not end the wait.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready > 0) {
            ssize_t got = 0;
            do
                got = read(g_reader.answer, &byte, 1);
            while (got < 0 && errno == EINTR);
            answered = got == 1;
        }
        break;
    }
    if (!answered)
        kill(g_reader.pid, SIGKILL);
    close(g_reader.answer);
    while (waitpid(g_reader.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    g_reader = {};
    return !answered || byte != '0';
}

}  // namespace

void AfxPrefetchRecentDocumentsAllowed()
{
    if (g_reader.pid > 0 || g_prefetched)
        return;
    g_prefetched = ReadRememberRecentFilesFromFiles();
    if (g_prefetched || !SingleThreaded())
        return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        RunDesktopSwitchReader(parent, ends[1]);
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return;
    }
    g_reader = {pid, ends[0]};
}

bool AfxRecentDocumentsAllowed(std::chrono::milliseconds wait)
{
    if (!g_prefetched && g_reader.pid <= 0)
        AfxPrefetchRecentDocumentsAllowed();
    if (g_reader.pid > 0)
        g_prefetched = CollectReader(wait);
    // Nothing could read the switch: it allows, as a missing one does.
    if (!g_prefetched)
        g_prefetched = true;
    return *g_prefetched;
}

std::string AfxRecentDocumentsFile()
{
    const std::string folder = AfxXdgFolder(XdgFolder::DataHome);
    return folder.empty() ? std::string() : folder + "/recently-used.xbel";
}

std::string AfxRecentDocumentsCommand(std::string_view program)
{
    if (program.empty())
        return {};
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#`()";
    constexpr std::string_view kEscaped = "\"`$\\";
    const bool quoted = program.find_first_of(kReserved) != std::string_view::npos;
    std::string command = quoted ? "\"" : "";
    for (const char c : program) {
        if (quoted && kEscaped.find(c) != std::string_view::npos)
            command += '\\';
        command += c;
        if (c == '%')
            command += '%';
    }
    if (quoted)
        command += '"';
    return command + " %f";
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
