/*
 * Gathers every table into the one resource set the program reads. The set is built on the first
 * call and kept in a function-local static.
 */
#include "resources/resources.h"

#include "resources/resource.h"

namespace {

// Two drawings of toolbar bitmap 128: the plain one and one marked for twice the density.
constexpr ImageResource kBitmaps[] = {
    {IDR_MAINWND, ":/vantor/toolbar128.bmp"},
    {IDR_MAINWND, ":/vantor/toolbar128@2x.bmp", 2},
};

constexpr ImageResource kIcons[] = {
    {IDR_MAINWND, ":/vantor/icon128.ico"},
    {IDR_VANTOR_DOCTYPE, ":/vantor/icon129.ico"},
};

}  // namespace

const ResourceSet& AfxProgramResources()
{
    static const ResourceSet set{
        VantorStrings(), VantorMenus(), VantorAccelerators(), VantorToolBars(), VantorDialogs(),
        kBitmaps,        kIcons,        &VantorVersion(),     &VantorShell(),   VantorAccessibleNames(),
    };
    return set;
}
