/*
 * Builds a dialog from its template as Qt widgets on a host. PlaceDialogControls gives the host
 * the template's font, derives the dialog units from that font, then walks the items once: it
 * makes each control, sets its state and geometry, and links it into the current radio group and
 * the tab chain. The host's size is fixed last, because controls widened for their text can reach
 * past the template's own size.
 */
#include "framework/dialog_layout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdint>

namespace {

constexpr const char kIdProperty[] = "controlId";

QString TextOf(const DialogItem& item) {
    return QString::fromUtf8(item.text ? item.text : "");
}

QWidget* MakeButton(const DialogItem& item, QWidget* parent) {
    switch (item.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return new QCheckBox(TextOf(item), parent);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* radio = new QRadioButton(TextOf(item), parent);
        // Qt makes radio buttons with the same parent exclusive by default. All controls share the
        // host as parent, so separate groups would otherwise clear each other.
        radio->setAutoExclusive(false); // groups come from WS_GROUP
        return radio;
    }
    case BS_GROUPBOX:
        return new QGroupBox(TextOf(item), parent);
    default: {
        auto* push = new QPushButton(TextOf(item), parent);
        // Types without a case of their own, BS_OWNERDRAW among them, also end up here as plain
        // push buttons.
        push->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return push;
    }
    }
}

Qt::Alignment StaticAlignment(DWORD type) {
    switch (type) {
    case SS_CENTER:
        return Qt::AlignHCenter;
    case SS_RIGHT:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

QWidget* MakeStatic(const DialogItem& item, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Without this, QLabel would guess the format and could render template text that looks like
    // markup.
    label->setTextFormat(Qt::PlainText);
    const DWORD type = item.style & SS_TYPEMASK;
    label->setAlignment(StaticAlignment(type) | Qt::AlignTop);
    // An icon label stays empty, which also keeps Widened from resizing it.
    if (type != SS_ICON)
        label->setText(TextOf(item));
    return label;
}

QWidget* MakeEdit(const DialogItem& item, QWidget* parent) {
    auto* edit = new QLineEdit(TextOf(item), parent);
    edit->setFrame((item.style & WS_BORDER) != 0);
    return edit;
}

QWidget* MakeStandard(const DialogItem& item, QWidget* parent) {
    switch (item.kind) {
    case ControlClass::Button:
        return MakeButton(item, parent);
    case ControlClass::Edit:
        return MakeEdit(item, parent);
    case ControlClass::Static:
        return MakeStatic(item, parent);
    }
    return nullptr;
}

bool IsGroupBox(const DialogItem& item) {
    return item.kind == ControlClass::Button && (item.style & BS_TYPEMASK) == BS_GROUPBOX;
}

Qt::FocusPolicy FocusOf(const DialogItem& item) {
    if (item.kind == ControlClass::Static || IsGroupBox(item))
        return Qt::NoFocus;
    // ClickFocus lets the mouse focus a control without WS_TABSTOP but lacks the Qt::TabFocus bit,
    // which is what PlaceDialogControls tests when it chains the tab order.
    return (item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

// A label, check box or radio button whose text needs more room than its
// template gives (a push button's frame is its own: only its text counts).
QRect Widened(QWidget* control, QRect rect) {
    // Zero means "keep the template's width"; edits and group boxes stay at it. QPushButton is
    // also a QAbstractButton, so it has to be tested first.
    int needed = 0;
    if (auto* push = qobject_cast<QPushButton*>(control))
        needed = push->fontMetrics().horizontalAdvance(push->text()) + 8;
    else if (qobject_cast<QAbstractButton*>(control) ||
             (qobject_cast<QLabel*>(control) && !static_cast<QLabel*>(control)->text().isEmpty()))
        needed = control->sizeHint().width();
    rect.setWidth(std::max(rect.width(), needed));
    return rect;
}

QFont DialogFont(const DialogTemplate& dialog) {
    QFont font;
    // A missing name or a size of zero or less leaves that part of the application's default font
    // in place.
    if (dialog.fontName)
        font.setFamily(QString::fromUtf8(dialog.fontName));
    if (dialog.pointSize > 0)
        font.setPointSize(dialog.pointSize);
    return font;
}

} // namespace

int MulDiv(int value, int numerator, int denominator) {
    const int64_t product = int64_t(value) * numerator;
    // Division truncates toward zero, so half the denominator is added with the product's sign: 7
    // * 6 / 4 gives (42 + 2) / 4 = 11, and -7 gives -11. The denominator must be positive.
    const int64_t half = (product >= 0 ? 1 : -1) * (denominator / 2);
    return int((product + half) / denominator);
}

int DialogUnits::ToPixelsX(int units) const {
    return MulDiv(units, baseX, 4);
}

int DialogUnits::ToPixelsY(int units) const {
    return MulDiv(units, baseY, 8);
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    // Position and size are rounded separately, so touching items can overlap by a pixel. With
    // baseX 7, x 1 and cx 2 become 2 and 4, ending at 6, while an item at x 3 starts at 5.
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}

DialogUnits DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The string has 52 letters, so width / 26 is twice the average; adding 1 and halving rounds
    // it. A width of 339 gives 13, then 14 / 2 = 7.
    return DialogUnits{(width / 26 + 1) / 2, metrics.height()};
}

std::map<UINT, QWidget*> PlaceDialogControls(QWidget& host, const DialogTemplate& dialog,
                                             const ControlMaker& make) {
    const QFont font = DialogFont(dialog);
    // Set before any control exists, so that children inherit it and Widened measures their text
    // in the font they will show.
    host.setFont(font);
    const DialogUnits units = DialogBaseUnits(host.font());
    std::map<UINT, QWidget*> controls;
    QButtonGroup* group = nullptr;
    QWidget* previous = nullptr;
    QRect extent(0, 0, units.ToPixelsX(dialog.cx), units.ToPixelsY(dialog.cy));
    for (const DialogItem& item : dialog.items) {
        // Any control with WS_GROUP ends the current group, not just a radio button. The next
        // group is made only when a radio button turns up.
        if (item.style & WS_GROUP)
            group = nullptr;
        QWidget* control = make ? make(item, &host) : nullptr;
        if (!control)
            control = MakeStandard(item, &host);
        control->setProperty(kIdProperty, item.id);
        control->setFocusPolicy(FocusOf(item));
        control->setEnabled(!(item.style & WS_DISABLED));
        const QRect rect = Widened(control, units.ToPixels(item.x, item.y, item.cx, item.cy));
        control->setGeometry(rect);
        control->setVisible((item.style & WS_VISIBLE) != 0);
        extent |= rect;
        if (IsGroupBox(item))
            control->lower(); // a frame behind what it surrounds
        if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            if (!group)
                group = new QButtonGroup(&host);
            group->addButton(radio);
        }
        // Each tab stop is linked to the one before it; controls outside the chain are skipped
        // without breaking it.
        if (control->focusPolicy() & Qt::TabFocus) {
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
        // IDC_STATIC is shared by controls without an id, so they are left out of the map. If
        // another id repeats, emplace keeps the first control.
        if (item.id != IDC_STATIC)
            controls.emplace(item.id, control);
    }
    host.setFixedSize(extent.size());
    return controls;
}
