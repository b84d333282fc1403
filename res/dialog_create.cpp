/*
 * Describes the Create dialog as constant data: a list of controls with their place and style, and
 * a template that adds the caption, size and font. Callers get a reference to that one static
 * template, so it stays valid for the whole run and is not theirs to free.
 */
#include "res/dialog_create.h"

namespace {

// The closing group box spells out WS_CHILD without this constant, and so without WS_VISIBLE,
// which keeps it hidden.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// ES_AUTOHSCROLL lets a long file name scroll past the width of its box.
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
// An automatic radio button clears the others of its group, and a group runs from one WS_GROUP
// control to the next. The four buttons must therefore stay between the two items that carry
// WS_GROUP.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;

using enum ControlClass;

// Template order is the tab order. The radio buttons form one group: the
// "Scale:" label opens it and the hidden group box closes it.
constexpr DialogItem kItems[] = {
    {Button, IDOK, "Create", 91, 236, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {Button, IDCANCEL, "Close", 157, 236, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {Static, IDC_STATIC, "Base File Name:", 7, 9, 52, 8, kLabel},
    {Edit, IDC_BASE_FILE_NAME, "", 69, 7, 203, 12, kEdit},
    {Static, IDC_STATIC, "Number Cycles:", 7, 25, 50, 8, kLabel},
    {Edit, IDC_NUMBER_CYCLES, "", 69, 23, 40, 12, kEdit},
    {Static, IDC_STATIC, "X Offset:", 7, 41, 28, 8, kLabel},
    {Static, IDC_STATIC, "Y Offset:", 139, 41, 28, 8, kLabel},
    {Edit, IDC_X_OFFSET, "", 69, 39, 40, 12, kEdit},
    {Edit, IDC_Y_OFFSET, "", 201, 39, 40, 12, kEdit},
    {Button, IDC_HAS_MASK, "Has Mask (For every file a 4 bit .BMP)", 69, 91, 135, 10, kCheck},
    {Button, IDC_MULTIPLE_VIEWS, "Has multiple views (file names extended by _00, _01 etc.)", 69,
     129, 196, 10, kCheck},
    {Static, IDC_STATIC, "(All in the same file)", 114, 25, 61, 8, kLabel},
    {Static, IDC_STATIC, "Output file:", 7, 189, 35, 8, kLabel},
    {Edit, IDC_OUTPUT_FILE, "", 69, 187, 203, 12, kEdit},
    {Static, IDC_STATIC, "Scale:", 7, 148, 21, 8, kLabel | WS_GROUP},
    {Button, IDC_INDOORS, "Indoors", 69, 147, 39, 10, kRadio},
    {Button, IDC_OUTDOORS, "Outdoors", 69, 160, 45, 10, kRadio},
    {Button, IDC_CLOSEUP, "Closeup", 128, 147, 41, 10, kRadio},
    {Button, IDC_AREA, "Area", 128, 161, 31, 10, kRadio},
    {Button, IDC_STATIC, "", 65, 144, 127, 31, WS_CHILD | BS_GROUPBOX | WS_GROUP},
    {Static, IDC_STATIC, "Tile Width:", 7, 57, 35, 8, kLabel},
    {Static, IDC_STATIC, "Tile Height:", 139, 57, 37, 8, kLabel},
    {Edit, IDC_TILE_WIDTH, "", 69, 55, 40, 12, kEdit},
    {Edit, IDC_TILE_HEIGHT, "", 201, 55, 40, 12, kEdit},
    {Static, IDC_STATIC, "Tile Mid X:", 7, 73, 34, 8, kLabel},
    {Static, IDC_STATIC, "Tile Mid Y:", 139, 73, 34, 8, kLabel},
    {Edit, IDC_TILE_MID_X, "", 69, 71, 40, 12, kEdit},
    {Edit, IDC_TILE_MID_Y, "", 201, 71, 40, 12, kEdit},
    {Edit, IDC_MASK_FILE, "", 69, 103, 203, 12, kEdit},
    {Static, IDC_STATIC, "Mask File:", 15, 106, 33, 8, kLabel},
};

// The size is in dialog units of the font named here, so another font rescales the layout. The
// items must fit inside 298 by 257: they reach 69 + 203 = 272 across and 236 + 14 = 250 down.
constexpr DialogTemplate kCreateTyx{
    IDD_CREATE_TYX,
    "Create TYX",
    DS_MODALFRAME | DS_SETFONT | WS_CAPTION | WS_SYSMENU,
    298,
    257,
    "MS Sans Serif",
    8,
    kItems,
};

} // namespace

const DialogTemplate& CreateTyxDialogTemplate() {
    return kCreateTyx;
}
