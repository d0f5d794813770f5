/*
 * Holds the platform's own strings as a fixed table of number and UTF-8 text. AfxLoadString looks
 * there only after the program's table, so the program can replace any entry by giving a string
 * the same number. Entries that no enumerator in the header names are written as plain numbers.
 * Lookup is a linear first-match search, so the ascending order is not relied on, and a repeated
 * number would hide the later entry. Texts with "%1" are meant for AfxFormatString1, which puts
 * the file name in.
 */
#include "platform/core/platformstrings.h"

namespace {

constexpr StringResource kStrings[] = {
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61188, "Switch to the next document window"},
    {61189, "Switch to the previous document window"},
    {61190, "Close the active window and prompts to save the documents"},
    {61202, "Restore the window to normal size"},
    {61203, "Activate Task List"},
    {AFX_IDS_MDICHILD, "Activate this window"},
    {AFX_IDS_OPENFILE, "Open"},
    {AFX_IDS_SAVEFILE, "Save As"},
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    {AFX_IDP_INVALID_FILENAME, "Incorrect filename."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "Failed to save document."},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_UNREG_DONE, "System registry entries have been removed and the INI file (if any) was deleted."},
    {AFX_IDP_UNREG_FAILURE, "Not all of the system registry entries (or INI file) were removed."},
    {AFX_IDP_FILE_NONE, "No error occurred."},
    {AFX_IDP_FILE_GENERIC, "An unknown error occurred while accessing %1."},
    {AFX_IDP_FILE_NOT_FOUND, "%1 was not found."},
    {AFX_IDP_FILE_BAD_PATH, "%1 contains an incorrect path."},
    {AFX_IDP_FILE_TOO_MANY_OPEN, "Could not open %1 because there are too many open files."},
    {AFX_IDP_FILE_ACCESS_DENIED, "Access to %1 was denied."},
    {AFX_IDP_FILE_INVALID_FILE, "An incorrect file handle was associated with %1."},
    {AFX_IDP_FILE_REMOVE_CURRENT, "Could not remove %1 because it is the current directory."},
    {AFX_IDP_FILE_DIR_FULL, "Could not create %1 because the directory is full."},
    {AFX_IDP_FILE_BAD_SEEK, "Seek failed on %1"},
    {AFX_IDP_FILE_HARD_IO, "Encountered a hardware I/O error while accessing %1."},
    {AFX_IDP_FILE_SHARING, "Encountered a sharing violation while accessing %1."},
    {AFX_IDP_FILE_LOCKING, "Encountered a locking violation while accessing %1."},
    {AFX_IDP_FILE_DISKFULL, "Disk full while accessing %1."},
    {AFX_IDP_FILE_EOF, "Attempted to access %1 past its end."},
};

}  // namespace

std::span<const StringResource> AfxPlatformStrings()
{
    // The span covers the whole static array, so it stays valid for the life of the program.
    return kStrings;
}
