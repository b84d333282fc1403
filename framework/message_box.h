// Message boxes. A test may install a hook that answers in place of the user;
// with a hook nothing is shown.
#pragma once

#include "framework/afx_types.h"

class QWidget;

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_ICONMASK = 0xF0;

struct MessageBoxRequest {
    QWidget* owner;
    const char* text;
    const char* caption;
    UINT type; // MB_* button set | MB_ICON*
};

using MessageBoxHook = int (*)(const MessageBoxRequest& request);

// Installs the hook (null: show real boxes) and gives the previous one.
MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook);

// A modal box with the given caption (null: the application title) and
// type; gives the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
int AfxShowMessageBox(QWidget* owner, LPCTSTR text, LPCTSTR caption, UINT type);

// The framework's box: caption the application title, owned by the main
// window, and the warning icon when the type names no icon.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// A box owned by `hWnd` (null: no owner) with exactly the caption and icon given.
int MessageBoxA(QWidget* hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);
