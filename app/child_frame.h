// The frame of each document window.
#pragma once

#include <QMdiSubWindow>

#include "framework/command.h"

class CChildFrame : public QMdiSubWindow, public CommandTarget {
public:
    CChildFrame();
    // Three quarters of the document area: new, cascaded and restored
    // windows get a useful size whatever their view asks for.
    QSize sizeHint() const override;
};
