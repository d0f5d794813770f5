// CLockFile: the lock that keeps two writers of one file apart, in the layout
// Qt's QLockFile uses, so that this program and any Qt program writing the
// same file through QSettings wait for each other: a file created with O_EXCL
// that holds "<pid>\n<program>\n<host>\n", flock()ed while it is held and
// removed when it is released.
//
// Unlike QLockFile it never blocks and never waits longer than it is told.
// QLockFile opens a lock it finds with a plain open(), which waits forever on
// a FIFO, and retries a lock it cannot remove (a directory) without end; and
// it waits 30 s before it takes a lock nobody holds any more. Here a lock that
// is found is opened with O_NONBLOCK and O_NOFOLLOW, and anything but a regular
// file there (a directory, FIFO, socket or symbolic link) is refused at once.
//
// A lock found is stale, and removed, when the process it names on this host
// has ended, or when it is older than 30 s (a writer holds it for
// milliseconds) - but never while its holder still has it flock()ed.
#pragma once

#include <chrono>
#include <string>

class CLockFile {
public:
    explicit CLockFile(std::string path);
    // Releases the lock when it is held.
    ~CLockFile();
    CLockFile(const CLockFile&) = delete;
    CLockFile& operator=(const CLockFile&) = delete;

    // Takes the lock, trying again until `wait` has passed while someone else
    // holds it. False, with Problem() saying why, when it could not be taken.
    bool Take(std::chrono::milliseconds wait);
    void Release();

    // Why Take failed, as a clause for a message ("... is not a regular file").
    const std::string& Problem() const { return m_problem; }

private:
    enum class Found { Gone, Held, NotARegularFile };
    Found Inspect() const;

    std::string m_path;
    int m_fd = -1;
    std::string m_problem;
};
