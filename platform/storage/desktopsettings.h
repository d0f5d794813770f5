// One switch of the desktop's settings (GSettings), read through GIO loaded at
// run time.
//
// The program does not link GIO: loading it and its dependencies costs a start
// several million instructions and more than a mebibyte, and the one switch the
// program reads is read in a short-lived process of its own (shellrecent.h),
// so the program itself never loads it.
#pragma once

#include <optional>

// The boolean `key` of the schema `schemaId` as the desktop's settings backend
// holds it (the default when nobody set it). Nullopt when GIO cannot be loaded,
// the schema is not installed or is relocatable, or it has no such boolean key:
// a desktop without the switch is no error. Whatever the backend attaches goes
// to a main context of the caller's own, pushed for the read; the backend may
// still keep threads and a bus connection of its own afterwards, which is why
// the program reads it in another process.
std::optional<bool> AfxReadDesktopSwitch(const char* schemaId, const char* key);
