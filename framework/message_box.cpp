#include "framework/message_box.h"

#include <QMessageBox>

#include "framework/win_app.h"

namespace {

MessageBoxHook g_hook = nullptr;

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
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

const char* AppTitle() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : "";
}

} // namespace

MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxHook previous = g_hook;
    g_hook = hook;
    return previous;
}

int AfxShowMessageBox(QWidget* owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    if (!caption)
        caption = AppTitle();
    if (g_hook)
        return g_hook(MessageBoxRequest{owner, text ? text : "", caption, type});
    QMessageBox box(IconOf(type), QString::fromUtf8(caption), QString::fromUtf8(text ? text : ""),
                    ButtonsOf(type), owner);
    const int button = box.exec();
    return button == QMessageBox::Cancel ? IDCANCEL
           : button == QMessageBox::Yes  ? IDYES
           : button == QMessageBox::No   ? IDNO
                                         : IDOK;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    if ((nType & MB_ICONMASK) == 0)
        nType |= MB_ICONEXCLAMATION;
    CWinApp* app = AfxGetApp();
    return AfxShowMessageBox(app ? app->m_pMainWnd.data() : nullptr, lpszText, AppTitle(), nType);
}

int MessageBoxA(QWidget* hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType) {
    return AfxShowMessageBox(hWnd, lpText, lpCaption ? lpCaption : "", uType);
}
