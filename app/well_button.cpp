#include "app/well_button.h"

#include <QAbstractButton>
#include <QEvent>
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

BOOL SECWellButton::AttachButton(UINT nID, int, CWnd* pParent) {
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    if (auto* button = qobject_cast<QAbstractButton*>(GetSafeHwnd())) {
        button->setText(QString()); // the swatch covers the template's text
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { OpenPalette(); });
    }
    Invalidate();
    return TRUE;
}

void SECWellButton::SetColor(COLORREF color) {
    m_color = color;
    Invalidate();
}

void SECWellButton::OnColorChosen(COLORREF color) {
    SetColor(color);
    UpdateWindow();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_WELL_COLOR_CHANGED, GetDlgCtrlID(), LPARAM(color));
}

void SECWellButton::OpenPalette() {
    QWidget* widget = GetSafeHwnd();
    if (!widget)
        return;
    ColorPalettePopup::Open(widget, ToQColor(m_color),
                            [this](QColor color) { OnColorChosen(ToColorRef(color)); });
}

bool SECWellButton::OnWidgetEvent(QEvent* event) {
    if (event->type() != QEvent::Paint)
        return false;
    Paint();
    return true;
}

void SECWellButton::Paint() {
    auto* button = qobject_cast<QAbstractButton*>(GetSafeHwnd());
    if (!button)
        return;
    QPainter painter(button);
    QStyleOptionButton option;
    option.initFrom(button);
    if (button->isDown())
        option.state |= QStyle::State_Sunken;
    button->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button);

    const QRect inner = option.rect.adjusted(4, 4, -4, -4);
    const QRect swatch = inner.adjusted(0, 0, -(kArrowWidth + 3), 0);
    painter.fillRect(swatch, button->isEnabled() ? ToQColor(m_color) : option.palette.window());
    painter.setPen(option.palette.color(QPalette::WindowText));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    QStyleOption arrow = option;
    arrow.rect = QRect(inner.right() - kArrowWidth + 1, inner.top(), kArrowWidth, inner.height());
    button->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, button);
    if (button->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        focus.rect = option.rect.adjusted(2, 2, -2, -2);
        button->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, button);
    }
}
