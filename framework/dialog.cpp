/*
 * Builds Qt widgets from a dialog template and moves values between them and program variables.
 * CDialog::Build does its work once: it places the controls, connects OK and Cancel, calls
 * OnInitDialog and picks the first focus. The default OnInitDialog fills the controls through
 * UpdateData, and OnOK reads them back and closes the dialog only if that succeeds. DDX calls on
 * one CDataExchange share its failure flag, so after one fails the later ones do nothing.
 */
#include "framework/dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "framework/message_box.h"
#include "framework/win_app.h"

namespace {

QWidget* MakeStandard(const DialogItem& item, QWidget* parent) {
    const QString text = QString::fromUtf8(item.text ? item.text : "");
    // Static and button styles give their type bits different meanings, so the mask depends on the
    // control class. Edits return before the type is used.
    const DWORD type = item.style & (item.kind == ControlClass::Static ? SS_TYPEMASK : BS_TYPEMASK);
    if (item.kind == ControlClass::Edit) {
        auto* edit = new QLineEdit(text, parent);
        edit->setFrame((item.style & WS_BORDER) != 0);
        return edit;
    }
    if (item.kind == ControlClass::Static) {
        auto* label = new QLabel(type == SS_ICON ? QString() : text, parent);
        // Stops Qt from treating template text that looks like markup as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignTop | (type == SS_CENTER  ? Qt::AlignHCenter
                                            : type == SS_RIGHT ? Qt::AlignRight
                                                               : Qt::AlignLeft));
        return label;
    }
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX)
        return new QCheckBox(text, parent);
    if (type == BS_GROUPBOX)
        return new QGroupBox(text, parent);
    if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        auto* radio = new QRadioButton(text, parent);
        // By default Qt makes all radio buttons under one parent exclusive, which would merge the
        // template's separate groups.
        radio->setAutoExclusive(false); // groups come from WS_GROUP
        return radio;
    }
    // Button types not matched above end up here as push buttons.
    auto* push = new QPushButton(text, parent);
    push->setDefault(type == BS_DEFPUSHBUTTON);
    return push;
}

// A label, check box or radio button whose text needs more room than its
// template gives (a push button's frame is its own: only its text counts).
QRect Widened(QWidget* control, QRect rect) {
    // The width only grows: a check box 50 pixels wide with a hint of 72 becomes 72, and one
    // already 90 wide stays 90. Edits, group boxes and empty labels leave needed at 0 and keep
    // their template width.
    int needed = 0;
    if (auto* push = qobject_cast<QPushButton*>(control))
        needed = push->fontMetrics().horizontalAdvance(push->text()) + 8;
    else if (qobject_cast<QAbstractButton*>(control) ||
             (qobject_cast<QLabel*>(control) && !static_cast<QLabel*>(control)->text().isEmpty()))
        needed = control->sizeHint().width();
    rect.setWidth(std::max(rect.width(), needed));
    return rect;
}

} // namespace

static QFont DialogFont(const DialogTemplate& dialog) {
    QFont font;
    if (dialog.fontName)
        font.setFamily(QString::fromUtf8(dialog.fontName));
    if (dialog.pointSize > 0)
        font.setPointSize(dialog.pointSize);
    return font;
}

// The horizontal unit is the average width of the 52 letters, rounded. Dividing by 26 gives twice
// the average, and adding 1 before halving rounds it: a total of 390 gives 15, then (15 + 1) / 2 =
// 8.
DialogUnits DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return DialogUnits{(width / 26 + 1) / 2, metrics.height()};
}

std::map<UINT, QWidget*> PlaceDialogControls(QWidget& host, const DialogTemplate& dialog,
                                             const ControlMaker& make) {
    host.setFont(DialogFont(dialog));
    // Template coordinates scale with the dialog's font, so the font has to be set on host before
    // the units are measured.
    const DialogUnits units = DialogBaseUnits(host.font());
    std::map<UINT, QWidget*> controls;
    QButtonGroup* group = nullptr;
    QWidget* previous = nullptr;
    // Starts at the template's size and grows with each control's rectangle, so a control widened
    // past the right edge still fits in the fixed size set at the end.
    QRect extent(0, 0, units.ToPixelsX(dialog.cx), units.ToPixelsY(dialog.cy));
    for (const DialogItem& item : dialog.items) {
        // WS_GROUP on any item, not just a radio button, ends the current group; the next radio
        // button then starts a new one.
        if (item.style & WS_GROUP)
            group = nullptr;
        // make may be empty or may return null for an item, and the standard control is then used.
        QWidget* control = make ? make(item, &host) : nullptr;
        control = control ? control : MakeStandard(item, &host);
        control->setProperty("controlId", item.id);
        const bool frame = qobject_cast<QGroupBox*>(control) != nullptr;
        const bool focus = item.kind != ControlClass::Static && !frame;
        control->setFocusPolicy(!focus                      ? Qt::NoFocus
                                : (item.style & WS_TABSTOP) ? Qt::StrongFocus
                                                            : Qt::ClickFocus);
        control->setEnabled(!(item.style & WS_DISABLED));
        const QRect rect = Widened(control, units.ToPixels(item.x, item.y, item.cx, item.cy));
        control->setGeometry(rect);
        control->setVisible((item.style & WS_VISIBLE) != 0);
        extent |= rect;
        if (frame)
            control->lower(); // behind what it surrounds
        if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            group = group ? group : new QButtonGroup(&host);
            group->addButton(radio);
        }
        // Of the policies set above, only StrongFocus includes TabFocus, so the tab chain links
        // just the WS_TABSTOP controls, in template order.
        if (control->focusPolicy() & Qt::TabFocus) {
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
        // IDC_STATIC items cannot be looked up later, and when another id repeats, emplace keeps
        // the first control.
        if (item.id != IDC_STATIC)
            controls.emplace(item.id, control);
    }
    host.setFixedSize(extent.size());
    return controls;
}

// The control of a data exchange, or null (the exchange then fails).
template <class T> T* Exchanged(CDataExchange* pDX, UINT nIDC) {
    // Failure sticks: once m_bFailed is set, control stays null and the next line sets the flag
    // again. A control that Item does not find sets it too.
    T* control = pDX->m_bFailed ? nullptr : pDX->m_pDlgWnd->Item<T>(nIDC);
    pDX->m_bFailed = control == nullptr;
    return control;
}

void DDX_Text(CDataExchange* pDX, UINT nIDC, CString& value) {
    if (auto* edit = Exchanged<QLineEdit>(pDX, nIDC)) {
        if (pDX->m_bSaveAndValidate)
            value = edit->text().toStdString();
        else
            edit->setText(QString::fromStdString(value.str()));
    }
}

void DDX_Text(CDataExchange* pDX, UINT nIDC, int& value) {
    auto* edit = Exchanged<QLineEdit>(pDX, nIDC);
    if (!edit || !pDX->m_bSaveAndValidate) {
        if (edit)
            edit->setText(QString::number(value));
        return;
    }
    // Value changes only when the whole trimmed text is an integer that fits an int: 42 with
    // spaces around it is accepted, while 4x or an empty field leaves value as it was.
    bool ok = false;
    const int number = edit->text().trimmed().toInt(&ok);
    if (ok) {
        value = number;
        return;
    }
    AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
    edit->setFocus();
    edit->selectAll();
    // Makes UpdateData return FALSE, which keeps OnOK from closing the dialog.
    pDX->m_bFailed = true;
}

// Asking for QAbstractButton lets this serve radio buttons as well as check boxes.
void DDX_Check(CDataExchange* pDX, UINT nIDC, BOOL& value) {
    if (auto* box = Exchanged<QAbstractButton>(pDX, nIDC)) {
        if (pDX->m_bSaveAndValidate)
            value = box->isChecked() ? 1 : 0;
        else
            box->setChecked(value != 0);
    }
}

CDialog::CDialog(const DialogTemplate* dialog, QWidget* pParent)
    : QDialog(pParent ? pParent : (AfxGetApp() ? AfxGetApp()->m_pMainWnd.data() : nullptr)),
      m_pTemplate(dialog) {}

bool CDialog::Build() {
    // A repeated call returns true without building again; a dialog with no template returns
    // false.
    if (m_bBuilt || !m_pTemplate)
        return m_bBuilt;
    // Set before any control is made, so a Build call from inside MakeControl or OnInitDialog
    // returns at once.
    m_bBuilt = true;
    setWindowTitle(QString::fromUtf8(m_pTemplate->caption ? m_pTemplate->caption : ""));
    m_controls =
        PlaceDialogControls(*this, *m_pTemplate, [this](const DialogItem& item, QWidget* parent) {
            return MakeControl(item, parent);
        });
    if (auto* ok = Item<QAbstractButton>(IDOK))
        connect(ok, &QAbstractButton::clicked, this, [this] { OnOK(); });
    if (auto* cancel = Item<QAbstractButton>(IDCANCEL))
        connect(cancel, &QAbstractButton::clicked, this, [this] { OnCancel(); });
    // FALSE skips the search below and leaves any focus that OnInitDialog has set; Build still
    // succeeds.
    if (!OnInitDialog())
        return true;
    // The dialog is normally not shown yet, when isVisible would be false for its children, so the
    // test uses isHidden.
    for (const DialogItem& item : m_pTemplate->items) // the focus to the first tab stop
        if (QWidget* control = GetDlgItem(item.id);
            control && (item.style & WS_TABSTOP) && control->isEnabled() && !control->isHidden()) {
            control->setFocus();
            break;
        }
    return true;
}

BOOL CDialog::Create() {
    if (!Build())
        return FALSE;
    show();
    return TRUE;
}

QWidget* CDialog::GetDlgItem(UINT nID) const {
    auto found = m_controls.find(nID);
    return found == m_controls.end() ? nullptr : found->second;
}

// A failed save is not rolled back: variables exchanged before the failing one keep their new
// values.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx{this, bSaveAndValidate};
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        done(IDOK);
}
