// CArchive: what a document's Serialize reads from or writes to.
#pragma once

#include <cstddef>

class CFile;

class CArchive {
public:
    enum Mode { load, store };
    CArchive(CFile* file, Mode mode) : m_file(file), m_mode(mode) {}

    bool IsStoring() const { return m_mode == store; }

    std::size_t Read(void* buffer, std::size_t size);
    bool Write(const void* buffer, std::size_t size);

private:
    CFile* m_file;
    Mode m_mode;
};
