// The colour well: a button that shows its colour as a framed swatch with a
// drop-down arrow. A click opens a palette (with a choice that opens the
// system's colour dialog); a colour the user picks is taken, shown, and
// then signalled. Colours set by the program signal nothing.
#pragma once

#include <QPushButton>

#include "framework/afx_types.h"

class SECWellButton : public QPushButton {
    Q_OBJECT
public:
    explicit SECWellButton(UINT nID, QWidget* parent = nullptr);

    void SetColor(COLORREF color); // repaints; signals nothing
    COLORREF GetColor() const { return m_color; }
    UINT GetDlgCtrlID() const { return m_nID; }
    // What the user picking `color` does: take it, repaint, signal.
    void OnColorChosen(COLORREF color);

signals:
    void colorChanged(UINT nID, COLORREF color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OpenPalette();
    UINT m_nID;
    COLORREF m_color = 0; // black until set or chosen
};
