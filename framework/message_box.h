// Message boxes. A test may install a hook that answers in place of the
// user; with a hook nothing is shown.
#pragma once

#include "framework/afx_types.h"

class QWidget;

inline constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4, MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30,
                      MB_ICONINFORMATION = 0x40, MB_ICONMASK = 0xF0;

struct MessageBoxRequest {
    QWidget* owner;
    const char* text;
    const char* caption;
    UINT type; // MB_* button set | MB_ICON*
};
using MessageBoxHook = int (*)(const MessageBoxRequest& request);
// Installs the hook (null: show real boxes) and gives the previous one.
MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook);

// The framework's box: caption the application title, owned by the main
// window, the warning icon when the type names none; gives IDOK, IDCANCEL, IDYES or IDNO.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK);
// A box owned by `hWnd` (null: none) with exactly the caption and icon given.
int MessageBoxA(QWidget* hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);
