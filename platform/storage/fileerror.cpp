/*
 * Turns an errno value into one of the platform's file-error string ids, and formats that string
 * with the path. When the errno is 0, a string the caller chooses is used instead.
 */
#include "platform/storage/fileerror.h"

#include "platform/core/platformstrings.h"

#include <cerrno>

UINT AfxFileErrorStringId(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return AFX_IDP_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
        return AFX_IDP_FILE_ACCESS_DENIED;
    case EMFILE:
    case ENFILE:
        return AFX_IDP_FILE_TOO_MANY_OPEN;
    case ENAMETOOLONG:
    case ELOOP:
        return AFX_IDP_FILE_BAD_PATH;
    case EIO:
        return AFX_IDP_FILE_HARD_IO;
    case ENOSPC:
    case EDQUOT:
        return AFX_IDP_FILE_DISKFULL;
    // Only 0 maps to no id; every unlisted errno becomes the generic text. CFile stores 0 when the
    // path exists but is no regular file, so AfxFileErrorText shows the caller's fallback for that
    // case.
    case 0:
        return 0;
    default:
        return AFX_IDP_FILE_GENERIC;
    }
}

std::string AfxFileErrorText(int err, const std::string& path, UINT fallbackId)
{
    const UINT id = AfxFileErrorStringId(err);
    return id ? AfxFormatString1(id, path) : AfxLoadString(fallbackId).value_or(std::string());
}
