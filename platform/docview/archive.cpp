/*
 * Reads and writes go straight to the archive's file, and the mode is not checked here.
 */
#include "platform/docview/archive.h"

#include "platform/storage/file.h"

std::size_t CArchive::Read(void* buffer, std::size_t size)
{
    return m_file->Read(buffer, size);
}

bool CArchive::Write(const void* buffer, std::size_t size)
{
    return m_file->Write(buffer, size);
}
