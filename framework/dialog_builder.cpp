/*
 * Turns a dialog template into child widgets of a host window. BuildDialogControls derives the
 * dialog units from the template's font, makes one widget per item, sets its place, state and tab
 * position, and hands the host a CWnd attached to it. User clicks and edits travel back through
 * Notify, which looks up that CWnd and has it tell its parent. The template style stays on the
 * widget as a property, where ControlStyleOf reads it later.
 */
#include "framework/dialog_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

#include "framework/win_app.h"
#include "framework/wnd.h"

namespace {

constexpr const char kStyleProperty[] = "tyx.style";

// Rounds to nearest, halves away from zero, and multiplies in 64 bits so that the product cannot
// overflow. 7 * 6 / 4 is 10.5: (42 + 2) / 4 gives 11, and -42 gives -11. Adding half for both
// signs would pull negative results towards zero, because integer division truncates.
int MulDiv(int value, int numerator, int denominator) {
    const int64_t product = int64_t(value) * numerator;
    const int64_t half = denominator / 2;
    return int((product >= 0 ? product + half : product - half) / denominator);
}

void Notify(QWidget* control, int code) {
    if (CWnd* wnd = CWnd::FromHandle(control)) // the subclassing object, if any
        wnd->NotifyParent(code);
}

// The low style bits pick the widget. A group box returns early and so reports no clicks; types
// without a case, such as BS_OWNERDRAW, become plain push buttons.
QWidget* MakeButton(const DialogItem& item, QWidget* parent) {
    const QString text = QString::fromUtf8(item.text ? item.text : "");
    QAbstractButton* button = nullptr;
    switch (item.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        button = new QCheckBox(text, parent);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        button = new QRadioButton(text, parent);
        button->setAutoExclusive(false); // groups are made from WS_GROUP below
        break;
    case BS_GROUPBOX:
        return new QGroupBox(text, parent);
    default: {
        auto* push = new QPushButton(text, parent);
        push->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        button = push;
        break;
    }
    }
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { Notify(button, BN_CLICKED); });
    return button;
}

QWidget* MakeEdit(const DialogItem& item, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromUtf8(item.text ? item.text : ""), parent);
    edit->setFrame((item.style & WS_BORDER) != 0);
    // textEdited fires for the user's typing but not for setText, so filling the edit from code
    // sends no EN_CHANGE.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { Notify(edit, EN_CHANGE); });
    return edit;
}

QWidget* MakeStatic(const DialogItem& item, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Without this, QLabel would guess the format and could render text that looks like markup as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    switch (item.style & SS_TYPEMASK) {
    case SS_ICON: {
        CWinApp* app = AfxGetApp();
        // With no application object or no such icon the label stays empty; an icon item's text is
        // not used.
        if (HICON icon = app ? app->LoadIcon(item.resource) : nullptr)
            label->setPixmap(icon->pixmap(32, 32));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case SS_CENTER:
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        break;
    case SS_RIGHT:
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        break;
    default:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        break;
    }
    label->setText(QString::fromUtf8(item.text ? item.text : ""));
    return label;
}

QWidget* MakeControl(const DialogItem& item, QWidget* parent) {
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

// Both radio types count. The kind is tested as well because edits and statics use the same low
// bits for other styles.
bool IsAutoRadio(const DialogItem& item) {
    const DWORD type = item.style & BS_TYPEMASK;
    return item.kind == ControlClass::Button &&
           (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
}

// Without WS_TABSTOP a control can still take the focus by mouse, but Tab passes over it.
Qt::FocusPolicy FocusOf(const DialogItem& item) {
    if (item.kind == ControlClass::Static ||
        (item.kind == ControlClass::Button && (item.style & BS_TYPEMASK) == BS_GROUPBOX))
        return Qt::NoFocus;
    return (item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

} // namespace

int DialogUnits::ToPixelsX(int units) const {
    return MulDiv(units, baseX, 4);
}
int DialogUnits::ToPixelsY(int units) const {
    return MulDiv(units, baseY, 8);
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}

// A null font name or a point size of zero or less leaves that part of the application's default
// font.
QFont DialogFont(const DialogTemplate& dialog) {
    QFont font;
    if (dialog.fontName)
        font.setFamily(QString::fromUtf8(dialog.fontName));
    if (dialog.pointSize > 0)
        font.setPointSize(dialog.pointSize);
    return font;
}

DialogUnits DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // Dividing the width of 52 letters by 26 gives twice the average; adding 1 and halving rounds
    // it. A width of 350 gives 13, then 14 / 2 = 7.
    const int width =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return DialogUnits{(width / 26 + 1) / 2, metrics.height()};
}

QSize DialogPixelSize(const DialogTemplate& dialog) {
    const DialogUnits units = DialogBaseUnits(DialogFont(dialog));
    return QSize(units.ToPixelsX(dialog.cx), units.ToPixelsY(dialog.cy));
}

void BuildDialogControls(CWnd& host, const DialogTemplate& dialog) {
    QWidget* parent = host.GetSafeHwnd();
    const QFont font = DialogFont(dialog);
    parent->setFont(font);
    const DialogUnits units = DialogBaseUnits(font);
    // Created at the first radio button after a WS_GROUP item, so groups without radio buttons
    // make no object. QButtonGroup is exclusive by default.
    QButtonGroup* group = nullptr;
    QWidget* previousFocus = nullptr;
    for (const DialogItem& item : dialog.items) {
        if (item.style & WS_GROUP)
            group = nullptr; // a new group starts here
        const QRect rect = units.ToPixels(item.x, item.y, item.cx, item.cy);
        QWidget* control = MakeControl(item, parent);
        control->setGeometry(rect);
        control->setProperty(kStyleProperty, uint(item.style));
        control->setFocusPolicy(FocusOf(item));
        control->setEnabled(!(item.style & WS_DISABLED));
        control->setVisible((item.style & WS_VISIBLE) != 0);
        if (item.kind == ControlClass::Button && (item.style & BS_TYPEMASK) == BS_GROUPBOX)
            control->lower(); // a frame behind the controls it surrounds
        if (IsAutoRadio(item)) {
            if (!group)
                group = new QButtonGroup(parent);
            group->addButton(static_cast<QAbstractButton*>(control));
        }
        // Items are chained in template order. Controls that take only click focus join too, which
        // keeps the chain complete although Tab skips them.
        if (control->focusPolicy() != Qt::NoFocus) {
            if (previousFocus)
                QWidget::setTabOrder(previousFocus, control);
            previousFocus = control;
        }
        auto wnd = std::make_unique<CWnd>();
        // Notify finds the control through this attachment; the id is what GetDlgItem is asked for
        // later.
        wnd->Attach(control, item.id);
        host.AdoptControl(std::move(wnd));
    }
}

DWORD ControlStyleOf(const QWidget* control) {
    return control ? DWORD(control->property(kStyleProperty).toUInt()) : 0;
}

// Items with IDC_STATIC are passed over because that id is shared and cannot identify one control.
CWnd* FirstTabStop(const CWnd& host, const DialogTemplate& dialog) {
    for (const DialogItem& item : dialog.items) {
        if (!(item.style & WS_TABSTOP) || item.id == IDC_STATIC)
            continue;
        CWnd* control = host.GetDlgItem(item.id);
        QWidget* widget = control ? control->GetSafeHwnd() : nullptr;
        // isHidden() tells whether the control itself was hidden. isVisible() would be false for
        // all of them while the host is not yet shown.
        if (widget && !widget->isHidden() && widget->isEnabled())
            return control;
    }
    return nullptr;
}
