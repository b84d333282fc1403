// The colour well: takes over an owner-drawn button of a dialog or bar and
// shows its colour as a framed swatch with a drop-down arrow. A click opens
// a palette (with a choice that opens the system's colour dialog); a
// colour the user picks is taken, shown, and then reported to the parent
// with WM_WELL_COLOR_CHANGED. Colours set by the program report nothing.
#pragma once

#include "framework/wnd.h"

// wParam: the well's control id; lParam: the chosen COLORREF.
inline constexpr UINT WM_WELL_COLOR_CHANGED = WM_USER + 0x65;
static_assert(WM_WELL_COLOR_CHANGED == 0x465);

class SECWellButton : public CWnd {
public:
    static constexpr const char kClassName[] = "SECWellButton";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<SECWellButton>(); }

    // Takes over control nID of pParent; nOption is the kit's look option
    // (0: the only one offered). FALSE when there is no such control.
    BOOL AttachButton(UINT nID, int nOption, CWnd* pParent);
    void SetColor(COLORREF color); // repaints; sends nothing
    COLORREF GetColor() const { return m_color; }

    // What the user picking `color` does: take it, repaint, tell the parent.
    void OnColorChosen(COLORREF color);

protected:
    bool OnWidgetEvent(QEvent* event) override;
    virtual void OpenPalette();

private:
    void Paint();

    COLORREF m_color = 0; // black until set or chosen
};
