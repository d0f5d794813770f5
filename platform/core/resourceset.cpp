/*
 * Finds resources by number in the current resource set: the program's set, or one a test put in
 * place. Each lookup is a linear first-match search. Strings also fall back to the platform's
 * table. Helpers built on these lookups give the version line, the shell texts and "%1" message
 * formatting.
 */
#include "platform/core/resourceset.h"

#include "platform/core/platformstrings.h"
#include "platform/core/stdids.h"

#include <algorithm>

namespace {

// Null means the program's own set is in use. The set a test installs must outlive its use,
// because only the pointer is kept.
const ResourceSet* g_override = nullptr;

template <class T>
const T* FindById(std::span<const T> table, UINT id)
{
    // With duplicate numbers, the first entry in the table wins.
    auto it = std::find_if(table.begin(), table.end(), [id](const T& r) { return r.id == id; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

const ResourceSet& AfxGetResourceSet()
{
    return g_override ? *g_override : AfxProgramResources();
}

void AfxSetResourceSet(const ResourceSet* set)
{
    g_override = set;
}

std::optional<std::string> AfxLoadString(UINT id)
{
    // Program strings come first, so one that reuses a platform number overrides the platform
    // text.
    if (const StringResource* s = FindById(AfxGetResourceSet().strings, id))
        return std::string(s->text);
    if (const StringResource* s = FindById(AfxPlatformStrings(), id))
        return std::string(s->text);
    return std::nullopt;
}

std::optional<std::string> AfxLoadAccessibleName(UINT id)
{
    if (const StringResource* s = FindById(AfxGetResourceSet().accessibleNames, id))
        return std::string(s->text);
    return std::nullopt;
}

const MenuResource* AfxFindMenu(UINT id)
{
    return FindById(AfxGetResourceSet().menus, id);
}
const AcceleratorResource* AfxFindAccelerators(UINT id)
{
    return FindById(AfxGetResourceSet().accelerators, id);
}
const ToolBarResource* AfxFindToolBar(UINT id)
{
    return FindById(AfxGetResourceSet().toolbars, id);
}
const DialogResource* AfxFindDialog(UINT id)
{
    return FindById(AfxGetResourceSet().dialogs, id);
}
const ImageResource* AfxFindBitmap(UINT id, int scale)
{
    const std::span<const ImageResource> table = AfxGetResourceSet().bitmaps;
    // Scale must match exactly: asking for scale 2 when only scale 1 exists gives null, not the
    // scale-1 image.
    auto it = std::find_if(table.begin(), table.end(),
                           [id, scale](const ImageResource& r) { return r.id == id && r.scale == scale; });
    return it == table.end() ? nullptr : &*it;
}
const ImageResource* AfxFindIcon(UINT id)
{
    return FindById(AfxGetResourceSet().icons, id);
}

std::string AfxVersionLine()
{
    // The version block's internal name, else the application's title.
    const VersionResource* version = AfxGetResourceSet().version;
    // The title is loaded first, so a set with no version block still prints the title alone.
    std::string name = AfxLoadString(AFX_IDS_APP_TITLE).value_or(std::string());
    if (!version)
        return name;
    for (const VersionValue& v : version->strings) {
        // If several InternalName values exist, the last one wins.
        if (std::string_view(v.key) == "InternalName")
            name = v.value;
    }
    const auto& f = version->fileVersion;
    return name + " " + std::to_string(f[0]) + "." + std::to_string(f[1]) + "." + std::to_string(f[2]) + "." +
           std::to_string(f[3]);
}

std::string AfxCommandLineHelp()
{
    const ShellResource* shell = AfxGetResourceSet().shell;
    return shell ? shell->commandLineHelp : std::string();
}

std::string AfxDesktopId()
{
    const ShellResource* shell = AfxGetResourceSet().shell;
    return shell ? shell->desktopId : std::string();
}

std::string AfxInstalledCommand()
{
    const ShellResource* shell = AfxGetResourceSet().shell;
    // A shell resource may leave `command` null, which gives an empty string.
    return shell && shell->command ? shell->command : std::string();
}

std::string AfxFormatString1(UINT id, const std::string& arg)
{
    std::string text = AfxLoadString(id).value_or(std::string());
    // The search resumes after the inserted text, so an argument that itself contains "%1" is not
    // expanded again. "%1 was not found." with "a.txt" gives "a.txt was not found.", and a missing
    // string gives an empty string.
    for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + arg.size()))
        text.replace(at, 2, arg);
    return text;
}
