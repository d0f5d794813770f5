// XCB's XKB extension, included once for the platform and its tests.
#pragma once

#include <xcb/xcb.h>
// xkb.h names a struct member `explicit`, a C++ keyword: it is renamed while
// the header is read. Clang warns of any macro named after a keyword.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
