// File errors as the user reads them: the cause kept in errno, turned into one
// of the platform's file-error texts with "%1" standing for the path.
#pragma once

#include "platform/core/types.h"

#include <string>

// The file-error string for `err`; 0 when errno names no cause the user can act on.
UINT AfxFileErrorStringId(int err);

// The text for `err` with the path filled in, or the string `fallbackId` when
// errno names no known cause.
std::string AfxFileErrorText(int err, const std::string& path, UINT fallbackId);
