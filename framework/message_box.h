// Message boxes. A test may install an answerer that answers in place of the
// user; with one installed nothing is shown.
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
class MessageBoxAnswerer {
public:
    virtual ~MessageBoxAnswerer() = default;
    // IDOK, IDCANCEL, IDYES or IDNO, as the user's press would give.
    virtual int Answer(const MessageBoxRequest& request) = 0;
};
// Installs `answerer` (null: show real boxes; not owned) and gives the previous one.
MessageBoxAnswerer* SetMessageBoxAnswerer(MessageBoxAnswerer* answerer);

// The framework's box: caption the application title, owned by the main
// window, the warning icon when the type names none; gives IDOK, IDCANCEL, IDYES or IDNO.
int AfxMessageBox(const char* lpszText, UINT nType = MB_OK);
// A box owned by `owner` (null: none) with exactly the caption and icon given.
int ShowMessageBox(QWidget* owner, const char* text, const char* caption, UINT type);
