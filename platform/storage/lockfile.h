// CLockFile: keeps two writers of one file apart with a kernel lock, flock()
// on a lock file beside it (<file>.lock) that is made once and never removed.
// The kernel drops the lock when its holder closes it or ends, however it
// ends, so there is never a stale lock to judge, and two Vantor processes
// never write the settings at once.
//
// Nothing here blocks on what lies at the lock path: anything but a regular
// file there (a directory, FIFO, socket, device or symbolic link) is refused
// without being opened, and a lock held by another process is tried again
// until the wait given has passed.
#pragma once

#include "platform/storage/wholefile.h"

#include <chrono>
#include <string>

class CLockFile {
public:
    explicit CLockFile(std::string path);
    // Releases the lock when it is held.
    ~CLockFile() = default;
    CLockFile(const CLockFile&) = delete;
    CLockFile& operator=(const CLockFile&) = delete;

    // Takes the lock, trying again while another process holds it until
    // `wait` has passed. False, with Problem() saying why, when it could not
    // be taken.
    bool Take(std::chrono::milliseconds wait);
    // Lets the lock go; the lock file stays for the next writer.
    void Release();

    // Why Take failed, as a clause for a message ("the lock file ... is not a
    // regular file").
    const std::string& Problem() const { return m_problem; }

private:
    bool Refuse(std::string problem);

    std::string m_path;
    CFileDescriptor m_fd;
    std::string m_problem;
};
