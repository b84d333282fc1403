// Dialog templates 100 (About box) and 128 (the selection bar), in dialog
// units of their 8-point font.
#include "res/resource_ids.h"
#include "res/tyx_resources.h"

namespace {

// WS_GROUP makes each label start a new group. SS_LEFT is zero and adds nothing to the number.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT; // 0x50020000
constexpr DWORD kEdit =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;       // 0x50810080
// BS_OWNERDRAW leaves the painting to the owner, so the "Button1" texts of the wells are not drawn
// by the buttons themselves.
constexpr DWORD kWell = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW; // 0x5001000B

// Pins the combined styles to exact numbers, so a changed flag, here or in the headers that define
// it, stops the build instead of quietly altering the controls.
static_assert(kLabel == 0x50020000 && kEdit == 0x50810080 && kWell == 0x5001000B);

// The SS_ICON item has no text; its last field names the icon by resource number. SS_NOPREFIX
// shows an ampersand as it is instead of underlining the next letter.
const DialogItem kAboutItems[] = {
    {ControlClass::Static, IDC_STATIC, "", 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON,
     IDR_MAINFRAME},
    {ControlClass::Static, IDC_STATIC, "tyx Version 1.0", 40, 10, 119, 8,
     WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {ControlClass::Button, IDOK, "OK", 178, 7, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

// Template order is the tab order.
const DialogItem kSelectionBarItems[] = {
    {ControlClass::Static, IDC_STATIC, "View:", 10, 7, 18, 8, kLabel},
    {ControlClass::Static, IDC_STATIC, "Cycle:", 71, 7, 20, 8, kLabel},
    {ControlClass::Edit, IDC_VIEW, "", 30, 5, 16, 12, kEdit},
    {ControlClass::Edit, IDC_CYCLE, "", 95, 5, 16, 12, kEdit},
    {ControlClass::Button, IDC_COLOR0 + 0, "Button1", 151, 2, 50, 14, kWell},
    {ControlClass::Button, IDC_COLOR0 + 1, "Button1", 151, 18, 50, 14, kWell},
    {ControlClass::Static, IDC_STATIC, "Clr 0", 134, 5, 15, 8, kLabel},
    {ControlClass::Static, IDC_STATIC, "Clr 1", 134, 21, 15, 8, kLabel},
    {ControlClass::Button, IDC_COLOR0 + 2, "Button1", 228, 1, 50, 14, kWell},
    {ControlClass::Button, IDC_COLOR0 + 3, "Button1", 228, 17, 50, 14, kWell},
    {ControlClass::Static, IDC_STATIC, "Clr 2", 210, 4, 15, 8, kLabel},
    {ControlClass::Static, IDC_STATIC, "Clr 3", 210, 20, 15, 8, kLabel},
    {ControlClass::Button, IDC_COLOR0 + 4, "Button1", 305, 1, 50, 14, kWell},
    {ControlClass::Button, IDC_COLOR0 + 5, "Button1", 305, 17, 50, 14, kWell},
    {ControlClass::Static, IDC_STATIC, "Clr 4", 288, 4, 15, 8, kLabel},
    {ControlClass::Static, IDC_STATIC, "Clr 5", 288, 20, 15, 8, kLabel},
    {ControlClass::Button, IDC_COLOR0 + 6, "Button1", 381, 1, 50, 14, kWell},
    {ControlClass::Button, IDC_COLOR0 + 7, "Button1", 381, 17, 50, 14, kWell},
    {ControlClass::Static, IDC_STATIC, "Clr 6", 365, 4, 15, 8, kLabel},
    {ControlClass::Static, IDC_STATIC, "Clr 7", 365, 20, 15, 8, kLabel},
    {ControlClass::Static, IDC_VIEW_MAX, "", 16, 21, 28, 8, kLabel},
    {ControlClass::Static, IDC_CYCLE_MAX, "", 82, 21, 28, 8, kLabel},
};

// The items must fit in 235 by 55 units: the OK button ends at 178 + 50 = 228 across, the icon at
// 17 + 20 = 37 down.
const DialogTemplate kAboutBox{IDD_ABOUTBOX,
                               "About tyx",
                               DS_MODALFRAME | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                               235,
                               55,
                               "MS Sans Serif",
                               8,
                               kAboutItems};

// Shares number 128 with the main menu and the application icon, which is no clash because each
// kind of resource has its own table. It is a child window and so has no caption. Well i sits in
// column i / 2 and row i % 2: well 5 is in column 2 (x 305), row 1 (y 17). The last column ends at
// 381 + 50 = 431, just inside the width of 432.
const DialogTemplate kSelectionBar{IDR_MAINFRAME,   nullptr, WS_CHILD | DS_SETFONT, 432, 35,
                                   "MS Sans Serif", 8,       kSelectionBarItems};

} // namespace

// Refers to static data, valid for the whole run.
const DialogTemplate& AboutBoxTemplate() {
    return kAboutBox;
}
const DialogTemplate& SelectionBarTemplate() {
    return kSelectionBar;
}
