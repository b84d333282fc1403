// The string table: titles, the template string, command prompts and
// tooltips ("prompt\ntooltip"), the status-bar indicators.
#include "res/resource_ids.h"
#include "res/tyx_resources.h"

namespace {

// Shared by the sixteen recent-file commands, ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16. It has no
// newline, so it is a prompt without a tooltip: AfxExtractSubString gives the whole text for field
// 0 and an empty string for field 1. Changing it changes the prompt of all sixteen at once.
constexpr const char kOpenThisDocument[] = "Open this document";

// LoadResourceString stops at the first match, so a number listed twice would hide its second
// text; order is otherwise free. In command rows the part before the newline is field 0, the
// prompt, and the part after it field 1, the tooltip. IDR_TYXTYPE holds seven fields, told apart
// by position: 0 is empty, 1 and 2 are TYX, 3 is the filter text "TYX Files (*.tyx)", 4 the
// extension .tyx, 5 TYX.Document and 6 TYX Files. Its leading newline must stay, or the later
// fields move down by one.
const StringResource kStrings[] = {
    {IDR_MAINFRAME, "tyx"},
    {IDR_TYXTYPE, "\nTYX\nTYX\nTYX Files (*.tyx)\n.tyx\nTYX.Document\nTYX Files"},
    {AFX_IDS_APP_TITLE, "tyx"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_CLOSE, "Close the active document\nClose"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_FILE_MRU_FILE1 + 0, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 1, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 2, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 3, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 4, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 5, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 6, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 7, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 8, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 9, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 10, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 11, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 12, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 13, kOpenThisDocument},
    {ID_FILE_MRU_FILE1 + 14, kOpenThisDocument},
    {ID_FILE_MRU_FILE16, kOpenThisDocument},
    {ID_EDIT_COPY, "Copy the frame, or in All Views the sheet, to the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
    {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
    {ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows"},
    {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {ID_VIEW_ZOOM_IN, "Show the sprite larger\nZoom In"},
    {ID_VIEW_ZOOM_OUT, "Show the sprite smaller\nZoom Out"},
    {ID_VIEW_ZOOM_FIT, "Show the frame as large as the window allows\nFit"},
    {ID_VIEW_ZOOM_ACTUAL, "Show the sprite at its actual size\nActual Size"},
    {ID_VIEW_PLAY, "Play or pause the cycles of the current view\nPlay"},
    {ID_VIEW_PING_PONG, "Play the cycles forth and back instead of in a loop\nPing-Pong"},
    {ID_VIEW_FASTER, "Play at the next faster frame rate\nFaster"},
    {ID_VIEW_SLOWER, "Play at the next slower frame rate\nSlower"},
    {ID_VIEW_ALL_VIEWS, "Show every view of the sprite side by side\nAll Views"},
    {ID_VIEW_ONION_SKIN,
     "Show the previous cycle (red) and the next (green) ghosted under this one\nOnion Skin"},
    {ID_VIEW_MASK_INSPECTOR, "Show each pixel in the colour of its mask code\nMask"},
    {ID_VIEW_IMAGE_ONLY, "Show the image without its mask\nImage Only"},
    {ID_VIEW_TILE_ANCHOR, "Draw the tile outline and the anchor point\nTile and Anchor"},
    {ID_VIEW_MASK_LEGEND, "Show or hide the legend of the mask codes\nMask Legend"},
    {ID_VIEW_BACKGROUND_GRID, "Draw the sprite over the grey grid\nGrid Background"},
    {ID_VIEW_BACKGROUND_SOLID, "Draw the sprite over a colour of your choice\nSolid Background"},
    {ID_VIEW_BACKGROUND_CHECKER, "Draw the sprite over a checkerboard\nCheckerboard Background"},
    {ID_VIEW_REMEMBER_COLORS,
     "Bring back a file's last colours when it is opened again\nRemember Colours"},
    {ID_FILE_EXPORT, "Export the frame, the animation, a sprite sheet or a web page\nExport"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};

} // namespace

// The span refers to kStrings itself, which has static storage, so the result stays valid for the
// whole run and no text is copied. TyxResources puts it into the strings field of the resource
// set, which LoadResourceString searches once that set is installed; a text added to kStrings
// needs no other registration.
std::span<const StringResource> TyxStrings() {
    return kStrings;
}
