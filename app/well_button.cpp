/*
 * Draws a push button with a colour swatch and an arrow, and opens a palette when clicked. The
 * palette's choice comes back through OnColorChosen, which stores and paints the colour before it
 * emits the signal; SetColor alone emits nothing.
 */
#include "app/well_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "app/color_palette.h"

namespace {

QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF ToColorRef(QColor color) {
    return RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue()));
}

constexpr int kArrowWidth = 10;

} // namespace

SECWellButton::SECWellButton(UINT nID, QWidget* parent) : QPushButton(parent), m_nID(nID) {
    setProperty("commandId", nID); // enabled while a handler for its id is on the route
    connect(this, &QPushButton::clicked, this, [this] { OpenPalette(); });
}

void SECWellButton::SetColor(COLORREF color) {
    m_color = color;
    update();
}

void SECWellButton::OnColorChosen(COLORREF color) {
    SetColor(color);
    // SetColor only schedules a paint; this one happens at once, so the new colour is on screen
    // before the receivers of the signal start their work.
    repaint();
    emit colorChanged(m_nID, color);
}

void SECWellButton::OpenPalette() {
    ColorPalettePopup::Open(this, ToQColor(m_color),
                            [this](QColor color) { OnColorChosen(ToColorRef(color)); });
}

void SECWellButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    // initFrom does not carry over the pressed state of a button.
    if (isDown())
        option.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    const QRect inner = option.rect.adjusted(4, 4, -4, -4);
    // For a button 60 wide, inner spans x 4 to 55, the swatch 4 to 42 and the arrow 46 to 55,
    // which leaves a gap of 3 pixels.
    const QRect swatch = inner.adjusted(0, 0, -(kArrowWidth + 3), 0);
    painter.fillRect(swatch, isEnabled() ? ToQColor(m_color) : option.palette.window());
    painter.setPen(option.palette.color(QPalette::WindowText));
    // A one-pixel pen draws a rectangle one pixel wider and taller than its size, so the frame is
    // reduced to stay on the swatch's edge.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    QStyleOption arrow = option;
    arrow.rect = QRect(inner.right() - kArrowWidth + 1, inner.top(), kArrowWidth, inner.height());
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = option.rect.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
