// The pop-up of a colour well: a grid of colours and "More colours...",
// which opens the system's colour dialog. It closes when a colour is
// picked, when the user clicks elsewhere or presses Escape.
#pragma once

#include <QColor>
#include <QFrame>
#include <functional>

class ColorPalettePopup : public QFrame {
public:
    using Chosen = std::function<void(QColor)>;

    // Shows the pop-up below `anchor`; `onChosen` gets the colour the user picks.
    static ColorPalettePopup* Open(QWidget* anchor, QColor current, Chosen onChosen);

    static constexpr int kColumns = 8, kRows = 5;
    // Colour of cell `index` (row by row).
    static QColor PaletteColor(int index);
    // Text of the choice that opens the colour dialog.
    static constexpr const char kMoreColours[] = "More colours...";

private:
    ColorPalettePopup(QWidget* anchor, QColor current, Chosen onChosen);
    void Pick(QColor color);
    void PickFromDialog();

    QWidget* m_anchor;
    QColor m_current;
    Chosen m_onChosen;
};
