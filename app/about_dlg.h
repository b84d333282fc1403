// Help > About: the About box on template 100; OK, Enter and Escape end it.
#pragma once

#include "framework/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    QWidget* MakeControl(const DialogItem& item, QWidget* parent) override; // the icon
};
