// Help > About: the About box on template 100; OK, Enter and Escape end it.
#pragma once

#include "framework/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    static constexpr const char kClassName[] = "CAboutDlg";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CAboutDlg>(); }
};
