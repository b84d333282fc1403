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

constexpr const char kIdProperty[] = "controlId";

int MulDiv(int value, int numerator, int denominator) {
    const int64_t product = int64_t(value) * numerator;
    return int((product + (product >= 0 ? 1 : -1) * (denominator / 2)) / denominator);
}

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
        radio->setAutoExclusive(false); // groups come from WS_GROUP
        return radio;
    }
    case BS_GROUPBOX:
        return new QGroupBox(TextOf(item), parent);
    default: {
        auto* push = new QPushButton(TextOf(item), parent);
        push->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return push;
    }
    }
}

QWidget* MakeStatic(const DialogItem& item, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    const DWORD type = item.style & SS_TYPEMASK;
    label->setAlignment((type == SS_CENTER   ? Qt::AlignHCenter
                         : type == SS_RIGHT ? Qt::AlignRight
                                            : Qt::AlignLeft) |
                        Qt::AlignTop);
    if (type != SS_ICON)
        label->setText(TextOf(item));
    return label;
}

QWidget* MakeStandard(const DialogItem& item, QWidget* parent) {
    switch (item.kind) {
    case ControlClass::Button:
        return MakeButton(item, parent);
    case ControlClass::Edit: {
        auto* edit = new QLineEdit(TextOf(item), parent);
        edit->setFrame((item.style & WS_BORDER) != 0);
        return edit;
    }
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
    return (item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

// A label, check box or radio button whose text needs more room than its
// template gives (a push button's frame is its own: only its text counts).
QRect Widened(QWidget* control, QRect rect) {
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

int DialogUnits::ToPixelsX(int units) const {
    return MulDiv(units, baseX, 4);
}
int DialogUnits::ToPixelsY(int units) const {
    return MulDiv(units, baseY, 8);
}
QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}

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
    const int width =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return DialogUnits{(width / 26 + 1) / 2, metrics.height()};
}

std::map<UINT, QWidget*> PlaceDialogControls(QWidget& host, const DialogTemplate& dialog,
                                             const ControlMaker& make) {
    const QFont font = DialogFont(dialog);
    host.setFont(font);
    const DialogUnits units = DialogBaseUnits(font);
    std::map<UINT, QWidget*> controls;
    QButtonGroup* group = nullptr;
    QWidget* previous = nullptr;
    QRect extent(QPoint(0, 0), QSize(units.ToPixelsX(dialog.cx), units.ToPixelsY(dialog.cy)));
    for (const DialogItem& item : dialog.items) {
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
        if (control->focusPolicy() & Qt::TabFocus) {
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
        if (item.id != IDC_STATIC)
            controls.emplace(item.id, control);
    }
    host.setFixedSize(extent.size());
    return controls;
}

UINT ControlId(const QWidget* control) {
    const QVariant id = control ? control->property(kIdProperty) : QVariant();
    return id.isValid() ? id.toUInt() : IDC_STATIC;
}

void DDX_Text(CDataExchange* pDX, UINT nIDC, CString& value) {
    auto* edit = pDX->m_bFailed ? nullptr : pDX->m_pDlgWnd->Item<QLineEdit>(nIDC);
    if (!edit)
        pDX->m_bFailed = true;
    else if (pDX->m_bSaveAndValidate)
        value = edit->text().toStdString();
    else
        edit->setText(QString::fromStdString(value.str()));
}

void DDX_Text(CDataExchange* pDX, UINT nIDC, int& value) {
    auto* edit = pDX->m_bFailed ? nullptr : pDX->m_pDlgWnd->Item<QLineEdit>(nIDC);
    if (!edit) {
        pDX->m_bFailed = true;
    } else if (!pDX->m_bSaveAndValidate) {
        edit->setText(QString::number(value));
    } else {
        bool ok = false;
        const int number = edit->text().trimmed().toInt(&ok);
        if (ok) {
            value = number;
            return;
        }
        AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
        edit->setFocus();
        edit->selectAll();
        pDX->m_bFailed = true;
    }
}

void DDX_Check(CDataExchange* pDX, UINT nIDC, BOOL& value) {
    auto* box = pDX->m_bFailed ? nullptr : pDX->m_pDlgWnd->Item<QAbstractButton>(nIDC);
    if (!box)
        pDX->m_bFailed = true;
    else if (pDX->m_bSaveAndValidate)
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

CDialog::CDialog(const DialogTemplate* dialog, QWidget* pParent)
    : QDialog(pParent ? pParent : (AfxGetApp() ? AfxGetApp()->m_pMainWnd.data() : nullptr)),
      m_pTemplate(dialog) {}

QWidget* CDialog::MakeControl(const DialogItem&, QWidget*) {
    return nullptr;
}

bool CDialog::Build() {
    if (m_bBuilt)
        return true;
    const DialogTemplate* dialog = m_pTemplate;
    if (!dialog)
        return false;
    m_bBuilt = true;
    setWindowTitle(QString::fromUtf8(dialog->caption ? dialog->caption : ""));
    m_controls = PlaceDialogControls(
        *this, *dialog, [this](const DialogItem& item, QWidget* parent) { return MakeControl(item, parent); });
    for (auto [id, handler] : {std::pair{UINT(IDOK), &CDialog::OnOK},
                               std::pair{UINT(IDCANCEL), &CDialog::OnCancel}})
        if (auto* button = Item<QAbstractButton>(id))
            connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    if (OnInitDialog()) {
        for (const DialogItem& item : dialog->items)
            if (QWidget* control = GetDlgItem(item.id);
                control && (item.style & WS_TABSTOP) && control->isEnabled() &&
                !control->isHidden()) {
                control->setFocus();
                break;
            }
    }
    return true;
}

int CDialog::DoModal() {
    if (!Build())
        return -1;
    return exec();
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

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx{this, bSaveAndValidate};
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        done(IDOK);
}

void CDialog::OnCancel() {
    done(IDCANCEL);
}

void CDialog::reject() {
    OnCancel();
}
