#include "app/my_dlg_bar.h"

#include "app/main_frame.h"
#include "app/well_button.h"

const MessageMap* CMyDlgBar::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapMessage(WM_WELL_COLOR_CHANGED, &CMyDlgBar::OnWellColorChanged),
    };
    static const MessageMap map{CDialogBar::GetMessageMap(), entries};
    return &map;
}

LRESULT CMyDlgBar::OnWellColorChanged(WPARAM wParam, LPARAM lParam) {
    if (g_pMainFrame)
        g_pMainFrame->SendMessage(WM_WELL_COLOR_CHANGED, wParam, lParam);
    return 0;
}
