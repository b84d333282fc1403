/*
 * Shows a modal message box, or hands the request to an installed answerer, and gives back an ID*
 * result. AfxMessageBox works out the owner, caption and icon, then calls ShowMessageBox, where
 * g_answerer is consulted. The answerer is shared by all callers and not owned, so it must outlive
 * its installation.
 */
#include "framework/message_box.h"

#include <QMessageBox>

#include "framework/win_app.h"

namespace {

MessageBoxAnswerer* g_answerer = nullptr;

QMessageBox::Icon IconOf(UINT type) {
    // Icon and buttons sit in separate hex digits: 0x34 masks to 0x30 here, the warning icon, and
    // to 0x4 in ButtonsOf, Yes and No.
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int ResultOf(int pressed) {
    switch (pressed) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

const char* TextOrEmpty(const char* text) {
    return text ? text : "";
}

} // namespace

MessageBoxAnswerer* SetMessageBoxAnswerer(MessageBoxAnswerer* answerer) {
    MessageBoxAnswerer* previous = g_answerer;
    g_answerer = answerer;
    return previous;
}

int ShowMessageBox(QWidget* owner, const char* text, const char* caption, UINT type) {
    // The request borrows the caller's strings, so an answerer that keeps them past Answer must
    // copy them.
    const MessageBoxRequest request{owner, TextOrEmpty(text), TextOrEmpty(caption), type};
    if (g_answerer)
        return g_answerer->Answer(request);
    QMessageBox box(IconOf(type), QString::fromUtf8(request.caption),
                    QString::fromUtf8(request.text), ButtonsOf(type), owner);
    return ResultOf(box.exec());
}

int AfxMessageBox(const char* lpszText, UINT nType) {
    CWinApp* app = AfxGetApp();
    QWidget* owner = app ? app->m_pMainWnd.data() : nullptr;
    const char* title = app ? app->m_pszAppName : nullptr;
    // A bare MB_YESNO, 0x4, becomes 0x34; a type that already names an icon passes unchanged.
    const UINT type = (nType & MB_ICONMASK) ? nType : nType | MB_ICONEXCLAMATION;
    return ShowMessageBox(owner, lpszText, TextOrEmpty(title), type);
}
