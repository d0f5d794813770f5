// CFile: a file descriptor with the errno of its last failure kept, so that the
// document layer can tell the user what went wrong.
#pragma once

#include <cstddef>
#include <string>

class CFile {
public:
    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens an existing regular file for reading without ever blocking (a FIFO
    // or a device is refused, not waited on). False with Error() set on failure;
    // Error() is 0 when the file exists but is not a regular file.
    bool OpenForReading(const std::string& path);
    // Creates or truncates a regular file for writing (mode 0666 less the
    // umask). Refuses, with Error() 0, a target that is not a regular file.
    bool OpenForWriting(const std::string& path);
    // Closes the file; false with Error() set when the close reports an error
    // (the last write-back of a file may fail only there).
    bool Close();

    std::size_t Read(void* buffer, std::size_t size);
    bool Write(const void* buffer, std::size_t size);
    long long GetLength() const { return m_length; }
    int Error() const { return m_error; }

    // Test seam: the open(2) both Open functions call, so that a test can make
    // it fail with any errno, also where root's rights would let the real call
    // pass. Null puts the system's back.
    using OpenCall = int (*)(const char* path, int flags, unsigned mode);
    static void SetOpenCallForTesting(OpenCall call);

private:
    int m_fd = -1;
    int m_error = 0;
    long long m_length = 0;
};
