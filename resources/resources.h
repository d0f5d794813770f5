// The tables that make up Vantor's resource set, one file each.
#pragma once

#include "platform/core/resourceset.h"

#include <span>

std::span<const StringResource> VantorStrings();
std::span<const StringResource> VantorAccessibleNames();
std::span<const MenuResource> VantorMenus();
std::span<const AcceleratorResource> VantorAccelerators();
std::span<const ToolBarResource> VantorToolBars();
std::span<const DialogResource> VantorDialogs();
const VersionResource& VantorVersion();
const ShellResource& VantorShell();

// The legal notice of the about box and the version block.
extern const char* const kVantorLegalNotice;
