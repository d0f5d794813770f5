/*
 * Holds the text for Vantor's resource, command and status-indicator ids in one table, and
 * screen-reader names for buttons in another; each is handed out whole as a span. Command entries
 * carry a prompt, then a newline and a short tip. Entries with no newline, such as the indicator
 * labels and the recent-file slots, have a prompt only. When the application object has no name
 * yet at start-up, the AFX_IDS_APP_TITLE entry supplies it, and the executable's stem is used if
 * that text is empty.
 */
#include "resources/resource.h"
#include "resources/resources.h"

namespace {

// Command strings read "prompt\ntip".
constexpr StringResource kStrings[] = {
    {IDR_MAINWND, "Vantor"},
    {IDR_VANTOR_DOCTYPE, "\nVantor\nVantor\n\n\nVantor.Document\nVantor Document"},
    {ID_SHOW_YVIEW, "Show the Y View"},
    {ID_SHOW_XVIEW, "Show the X View"},
    {AFX_IDS_APP_TITLE, "Vantor"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_CLOSE, "Close the active document\nClose"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_MRU_FILE1 + 0, "Open this document"},
    {ID_FILE_MRU_FILE1 + 1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 2, "Open this document"},
    {ID_FILE_MRU_FILE1 + 3, "Open this document"},
    {ID_FILE_MRU_FILE1 + 4, "Open this document"},
    {ID_FILE_MRU_FILE1 + 5, "Open this document"},
    {ID_FILE_MRU_FILE1 + 6, "Open this document"},
    {ID_FILE_MRU_FILE1 + 7, "Open this document"},
    {ID_FILE_MRU_FILE1 + 8, "Open this document"},
    {ID_FILE_MRU_FILE1 + 9, "Open this document"},
    {ID_FILE_MRU_FILE1 + 10, "Open this document"},
    {ID_FILE_MRU_FILE1 + 11, "Open this document"},
    {ID_FILE_MRU_FILE1 + 12, "Open this document"},
    {ID_FILE_MRU_FILE1 + 13, "Open this document"},
    {ID_FILE_MRU_FILE1 + 14, "Open this document"},
    {ID_FILE_MRU_FILE16, "Open this document"},
    {ID_EDIT_CLEAR, "Erase the selection\nErase"},
    {ID_EDIT_CLEAR_ALL, "Erase everything\nErase All"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_FIND, "Find the specified text\nFind"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_REPEAT, "Repeat the last action\nRepeat"},
    {ID_EDIT_REPLACE, "Replace specific text with different text\nReplace"},
    {ID_EDIT_SELECT_ALL, "Select the entire document\nSelect All"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
    {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
    {ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows"},
    {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {ID_WINDOW_TILE_VERT, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {ID_WINDOW_SPLIT, "Split the active window into panes\nSplit"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "OVR"},
    {ID_INDICATOR_REC, "REC"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
};

// The Print button has neither prompt nor tip (no string 57607), yet a screen
// reader must be able to say what it is.
constexpr StringResource kAccessibleNames[] = {
    {ID_FILE_PRINT, "Print"},
};

}  // namespace

// The document-type entry splits at its newlines into seven fields: blank, Vantor, Vantor, blank,
// blank, Vantor.Document, Vantor Document. Each recent-file slot, from ID_FILE_MRU_FILE1 through
// ID_FILE_MRU_FILE16, gets the same prompt. The horizontal and vertical tile commands share one
// text.
std::span<const StringResource> VantorStrings()
{
    return kStrings;
}

// Holds one entry, for the Print button that kMainButtons puts on the toolbar and whose id
// kStrings lacks.
std::span<const StringResource> VantorAccessibleNames()
{
    return kAccessibleNames;
}
