// Window classes: the few class attributes a window takes from its class.
#pragma once

#include "framework/afx_types.h"

// Creation parameters, filled by CreateEx / LoadFrame and offered to
// PreCreateWindow, which may change them.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr; // a CCreateContext* for frames and views
    HWND hwndParent = nullptr;
    int cy = 0, cx = 0, y = 0, x = 0;
    DWORD style = 0;
    LPCTSTR lpszName = nullptr;
    LPCTSTR lpszClass = nullptr; // null: the framework's default class
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct WndClassInfo {
    UINT style;
    HCURSOR cursor;
    HBRUSH background; // null: erasing draws nothing (the window paints every pixel)
    HICON icon;
};

// The window background colour, as a class brush.
HBRUSH AfxWindowBrush();

// Registers (once per distinct set of attributes) and names a class.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                            HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// The attributes of a registered class, or null.
const WndClassInfo* AfxFindWndClass(LPCTSTR className);

// The default class of frames and views: double clicks, window brush.
LPCTSTR AfxDefaultWndClass();
