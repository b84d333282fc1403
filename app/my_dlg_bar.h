// The selection bar: a dialog bar on template 128 that passes its wells'
// WM_WELL_COLOR_CHANGED on to the main frame (a dialog bar does not pass
// messages on by itself, only commands and notifications).
#pragma once

#include "framework/bars.h"

class CMyDlgBar : public CDialogBar {
public:
    static constexpr const char kClassName[] = "CMyDlgBar";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CMyDlgBar>(); }
    const MessageMap* GetMessageMap() const override;

    LRESULT OnWellColorChanged(WPARAM wParam, LPARAM lParam);
};
