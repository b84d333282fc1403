// Dialog templates made into controls. Positions and sizes are in dialog
// units of the template's font, converted as Windows does: x * baseX / 4,
// y * baseY / 8 (rounded), baseX the font's average character width and
// baseY its height.
#pragma once

#include <QFont>
#include <QRect>

#include "framework/resources.h"

class CWnd;

struct DialogUnits {
    int baseX, baseY;
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;
};

QFont DialogFont(const DialogTemplate& dialog);
DialogUnits DialogBaseUnits(const QFont& font);
QSize DialogPixelSize(const DialogTemplate& dialog);

// Makes the template's controls as children of host's widget, in template
// (tab) order; host owns their CWnds. Edits report EN_CHANGE and buttons
// BN_CLICKED to host. Auto radio buttons between two WS_GROUP controls
// exclude each other.
void BuildDialogControls(CWnd& host, const DialogTemplate& dialog);

// The template style of a control made by BuildDialogControls (0 otherwise).
DWORD ControlStyleOf(const QWidget* control);
// The first visible, enabled WS_TABSTOP control of host, or null.
CWnd* FirstTabStop(const CWnd& host, const DialogTemplate& dialog);
