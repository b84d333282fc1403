/*
 * Asks the user a question in a modal box, or lets an installed hook answer it. AfxMessageBox
 * supplies owner, caption and a default icon and passes on to MessageBoxA, which translates the
 * MB_ flags to Qt buttons and the pressed button back to an ID value.
 */
#include "framework/message_box.h"

#include <QMessageBox>

#include "framework/win_app.h"

namespace {

MessageBoxHook g_hook = nullptr;

QMessageBox::Icon IconOf(UINT type) {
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

} // namespace

MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxHook previous = g_hook;
    g_hook = hook;
    return previous;
}

int MessageBoxA(QWidget* hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType) {
    // Null strings become empty here, so the hook and the Qt box never receive a null text or
    // caption.
    const MessageBoxRequest request{hWnd, lpText ? lpText : "", lpCaption ? lpCaption : "", uType};
    if (g_hook)
        return g_hook(request);
    // A button set other than MB_OKCANCEL or MB_YESNO shows a single OK button.
    const UINT buttons = uType & MB_TYPEMASK;
    QMessageBox box(IconOf(uType), QString::fromUtf8(request.caption),
                    QString::fromUtf8(request.text),
                    buttons == MB_OKCANCEL ? QMessageBox::Ok | QMessageBox::Cancel
                    : buttons == MB_YESNO  ? QMessageBox::Yes | QMessageBox::No
                                           : QMessageBox::Ok,
                    hWnd);
    const int pressed = box.exec();
    return pressed == QMessageBox::Cancel ? IDCANCEL
           : pressed == QMessageBox::Yes  ? IDYES
           : pressed == QMessageBox::No   ? IDNO
                                          : IDOK;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType) {
    CWinApp* app = AfxGetApp();
    // Without an application the box has no owner and an empty caption. MB_YESNO (0x4) has no icon
    // bits and becomes 0x34; MB_ICONERROR (0x10) stays as it is.
    return MessageBoxA(app ? app->m_pMainWnd.data() : nullptr, lpszText,
                       app && app->m_pszAppName ? app->m_pszAppName : "",
                       (nType & MB_ICONMASK) ? nType : nType | MB_ICONEXCLAMATION);
}
