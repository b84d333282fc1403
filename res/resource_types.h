// Resources as C++ tables, looked up by number: strings, menus, keys,
// dialog templates, toolbars, images. The program's tables are in this
// folder; a test may install a small set of its own. Install a set with SetResourceSet
// before anything looks a resource up (the set is not copied: keep it alive).
#pragma once

#include <span>

#include "framework/cstring.h"
#include "framework/dialog.h"

// Window and control styles of the templates besides those of framework/dialog.h.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD ES_AUTOHSCROLL = 0x80;
inline constexpr DWORD SS_NOPREFIX = 0x80;

struct StringResource {
    UINT id;
    const char* text;
};

// Menu item flags.
inline constexpr UINT MF_GRAYED = 0x1;
inline constexpr UINT MF_CHECKED = 0x8;
inline constexpr UINT MF_SEPARATOR = 0x800;

// One item; a pop-up has `popup` items and no id. Text may carry "\t" and
// the shortcut text after it.
struct MenuItem {
    const char* text;
    UINT id;
    UINT flags = 0;
    std::span<const MenuItem> popup = {};
};

struct MenuResource {
    UINT id;
    std::span<const MenuItem> items; // the top-level pop-ups, left to right
};

// Accelerator flags and the virtual keys the tables use ('A'..'Z' and '0'..'9'
// are their own codes).
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_SPACE = 0x20;
inline constexpr WORD VK_ADD = 0x6B;       // the plus key (Ctrl++)
inline constexpr WORD VK_OEM_PLUS = 0xBB;  // the =/+ key (Ctrl+=)
inline constexpr WORD VK_OEM_MINUS = 0xBD; // the -/_ key
inline constexpr WORD VK_OEM_4 = 0xDB;     // the [ key
inline constexpr WORD VK_OEM_6 = 0xDD;     // the ] key
inline constexpr WORD VK_F1 = 0x70;        // VK_F1 + n - 1 is Fn

struct Accelerator {
    BYTE flags; // FVIRTKEY | modifiers
    WORD key;
    UINT command;
};

struct AcceleratorTable {
    UINT id;
    std::span<const Accelerator> keys;
};

// Toolbar buttons in order; ID_SEPARATOR makes a gap. The images are the
// bitmap resource of the same number, one button width each, in button order.
struct ToolBarResource {
    UINT id;
    int buttonWidth, buttonHeight;
    std::span<const UINT> items;
};

// Images as XPM text (the Qt pixmap reader takes them as they are).
struct BitmapResource {
    UINT id;
    const char* const* xpm;
};

struct IconResource {
    UINT id;
    const char* const* xpm;
};

struct ResourceSet {
    std::span<const StringResource> strings;
    std::span<const MenuResource> menus;
    std::span<const AcceleratorTable> accelerators;
    std::span<const DialogTemplate> dialogs;
    std::span<const ToolBarResource> toolbars;
    std::span<const BitmapResource> bitmaps;
    std::span<const IconResource> icons;
};

// Installs the tables (null: none) and gives the previous ones.
const ResourceSet* SetResourceSet(const ResourceSet* resources);

// Lookups; null when the set has no such resource.
const char* LoadResourceString(UINT id);
const MenuResource* FindMenu(UINT id);
const AcceleratorTable* FindAccelerators(UINT id);
const DialogTemplate* FindDialogTemplate(UINT id);
const ToolBarResource* FindToolBar(UINT id);
const BitmapResource* FindBitmap(UINT id);
const IconResource* FindIcon(UINT id);

// Field `index` of a newline-separated string (the template string, a
// command's "prompt\ntooltip"); empty when there are fewer fields.
CString AfxExtractSubString(const char* text, int index);
