/*
 * Builds a dialog's controls from its template, then moves values between them and the dialog's
 * members. UpdateData hands one CDataExchange record to DoDataExchange, and its failed flag makes
 * the later exchanges do nothing. DoModal and Create both go through Build, which calls
 * OnInitDialog to fill the controls; OK reads them back.
 */
#include "framework/dialog.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "framework/message_box.h"
#include "framework/win_app.h"

// The control of a data exchange, or null (the exchange then fails).
template <class T> T* Exchanged(CDataExchange* pDX, UINT nIDC) {
    // After a failure no control is looked up, and the null result keeps m_bFailed set for the
    // rest of the exchange. An unknown id or a control of another type sets it as well.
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
    bool ok = false;
    // Spaces around the number are dropped, so " 42 " gives 42. An empty text, "4x" or a number
    // beyond int fails and leaves value as it was.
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

// Runs at first showing, not in the constructor, where the virtual MakeControl and OnInitDialog
// would not reach a derived class. Later calls return true without building again.
bool CDialog::Build() {
    if (m_bBuilt || !m_pTemplate)
        return m_bBuilt;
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
    // FALSE from OnInitDialog only skips the default focus; the dialog still counts as built.
    if (!OnInitDialog())
        return true;
    for (const DialogItem& item : m_pTemplate->items) // the focus to the first tab stop
        if (QWidget* control = GetDlgItem(item.id);
            control && (item.style & WS_TABSTOP) && control->isEnabled() && !control->isHidden()) {
            control->setFocus();
            break;
        }
    return true;
}

bool CDialog::Create() {
    if (!Build())
        return false;
    show();
    return true;
}

QWidget* CDialog::GetDlgItem(UINT nID) const {
    auto found = m_controls.find(nID);
    return found == m_controls.end() ? nullptr : found->second;
}

bool CDialog::UpdateData(bool bSaveAndValidate) {
    CDataExchange dx{this, bSaveAndValidate};
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

bool CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // When an exchange fails the dialog stays open, so the user can correct the entry.
    if (UpdateData(TRUE))
        done(IDOK);
}
