// Dialog templates and their placement: controls placed from dialog units
// of the template's font (a control whose text would not fit is widened to
// fit), the template order as tab order.
#pragma once

#include <QFont>
#include <QRect>
#include <functional>
#include <map>
#include <span>

#include "framework/afx_types.h"

class QWidget;

// Template styles the placement looks at.
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_OWNERDRAW = 0xB;
inline constexpr DWORD BS_TYPEMASK = 0xF;
inline constexpr DWORD SS_LEFT = 0x0;
inline constexpr DWORD SS_CENTER = 0x1;
inline constexpr DWORD SS_RIGHT = 0x2;
inline constexpr DWORD SS_ICON = 0x3;
inline constexpr DWORD SS_TYPEMASK = 0x1F;

enum class ControlClass { Button, Edit, Static };

// One control of a dialog template; position and size in dialog units.
struct DialogItem {
    ControlClass kind;
    UINT id; // IDC_STATIC for controls without an id
    const char* text;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;       // WS_* | BS_* / ES_* / SS_*; WS_VISIBLE makes it shown
    UINT resource = 0; // SS_ICON: the icon's resource number
};

struct DialogTemplate {
    UINT id;
    const char* caption;
    DWORD style;
    int cx; // dialog units
    int cy;
    const char* fontName;
    int pointSize;
    std::span<const DialogItem> items; // template order is the tab order
};

// value * numerator / denominator in 64 bits, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator);

// Dialog units of a font, as Windows computes them: x * baseX / 4 and
// y * baseY / 8, rounded; baseX the font's average character width, baseY its height.
struct DialogUnits {
    int baseX;
    int baseY;
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;
};
DialogUnits DialogBaseUnits(const QFont& font);

// Makes a control of the template in place of the standard one; null: the standard one.
using ControlMaker = std::function<QWidget*(const DialogItem& item, QWidget* parent)>;

// Puts the template's controls on `host` (its font, its size, at least the
// template's), in tab order. Each control's id is its "controlId" property;
// auto radio buttons between two WS_GROUP controls exclude each other.
// Gives the controls by id.
std::map<UINT, QWidget*> PlaceDialogControls(QWidget& host, const DialogTemplate& dialog,
                                             const ControlMaker& make = {});
