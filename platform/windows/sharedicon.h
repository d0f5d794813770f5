// Window icons from the resource set's icon files, one QIcon per file for the
// whole program: every window showing an icon shares it, so Qt reads the file
// once and keeps one set of scaled copies, whatever number of windows come and
// go.
#pragma once

#include "platform/core/types.h"

class QIcon;

// The icon resource `id` names; a null icon when the set has none. Loaded on
// first use; released when the application object ends.
QIcon AfxLoadIcon(UINT id);
