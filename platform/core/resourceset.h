// The resource set: the program's menus, accelerators, strings, toolbar
// layouts, dialog templates, images and version block as declarative tables,
// found by number. The program supplies its set (AfxProgramResources, defined
// in resources/); the platform keeps its own strings from 61184 up.
#pragma once

#include "platform/core/types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct StringResource {
    UINT id;
    const char* text;  // UTF-8
};

struct MenuItemResource {
    enum Kind { Item, Separator, Popup };
    Kind kind;
    const char* text;  // "&New\tCtrl+N": the text after the tab shows right-aligned
    UINT id;           // command; 0 for separators and popups
    bool grayed;
    std::span<const MenuItemResource> items;  // a popup's items
};

struct MenuResource {
    UINT id;
    std::span<const MenuItemResource> popups;
};

// Accelerator flag bits as stored.
enum : std::uint8_t {
    FVIRTKEY = 0x01,
    FSHIFT = 0x04,
    FCONTROL = 0x08,
    FALT = 0x10,
    FLASTENTRY = 0x80,
};

struct AccelResource {
    std::uint8_t flags;
    std::uint16_t key;  // virtual-key code (virtualkeys.h)
    UINT command;
};

struct AcceleratorResource {
    UINT id;
    std::span<const AccelResource> entries;
};

struct ToolBarResource {
    UINT id;
    std::uint16_t version;
    std::uint16_t width;          // image width
    std::uint16_t height;         // image height
    std::span<const UINT> items;  // commands; 0 is a gap
};

struct DialogItemResource {
    enum Class { Icon, Static, Button };
    Class cls;
    int id;
    const char* text;  // for icons: unused (see iconId)
    UINT iconId;
    int x, y, cx, cy;  // dialog units
    DWORD style;
};

struct DialogResource {
    UINT id;
    int x, y, cx, cy;  // dialog units
    const char* caption;
    const char* fontName;
    int pointSize;
    DWORD style;
    std::span<const DialogItemResource> items;
};

// An image embedded with Qt's resource system, by path. A bitmap may come
// drawn again for denser screens: a second entry with the same number whose
// pixels are `scale` times as many each way.
struct ImageResource {
    UINT id;
    const char* path;
    int scale = 1;
};

struct VersionValue {
    const char* key;
    const char* value;
};

struct VersionResource {
    std::uint16_t fileVersion[4];
    std::uint16_t productVersion[4];
    std::span<const VersionValue> strings;
};

// What the desktop and the command line know the program by.
struct ShellResource {
    const char* desktopId;        // reverse-DNS name of the desktop entry, without ".desktop"
    const char* commandLineHelp;  // what `--help` prints, ending in a newline
    const char* command;          // the name the program is installed under, as its desktop entry runs it
};

struct ResourceSet {
    std::span<const StringResource> strings;
    std::span<const MenuResource> menus;
    std::span<const AcceleratorResource> accelerators;
    std::span<const ToolBarResource> toolbars;
    std::span<const DialogResource> dialogs;
    std::span<const ImageResource> bitmaps;
    std::span<const ImageResource> icons;
    const VersionResource* version;
    const ShellResource* shell;
    // What assistive tools call a command whose button shows no tip, by the
    // command's number (cmdstrings.h, AfxLoadCommandName).
    std::span<const StringResource> accessibleNames;
};

// Defined by the program's resources.
const ResourceSet& AfxProgramResources();

// The set the platform loads from: the program's, unless a test put another in place.
const ResourceSet& AfxGetResourceSet();
void AfxSetResourceSet(const ResourceSet* set);  // null restores the program's

// Loading by number; nullopt / null when the set has no such resource. Strings
// come from the program's table first, then the platform's.
std::optional<std::string> AfxLoadString(UINT id);
std::optional<std::string> AfxLoadAccessibleName(UINT id);
const MenuResource* AfxFindMenu(UINT id);
const AcceleratorResource* AfxFindAccelerators(UINT id);
const ToolBarResource* AfxFindToolBar(UINT id);
const DialogResource* AfxFindDialog(UINT id);
const ImageResource* AfxFindBitmap(UINT id, int scale = 1);
const ImageResource* AfxFindIcon(UINT id);

// The line `--version` prints: the product's name and file version.
std::string AfxVersionLine();

// The shell resource's texts; empty when the set has none.
std::string AfxCommandLineHelp();
std::string AfxDesktopId();
std::string AfxInstalledCommand();

// "%1" in a platform message replaced by `arg`.
std::string AfxFormatString1(UINT id, const std::string& arg);
