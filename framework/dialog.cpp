#include "framework/dialog.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "framework/dialog_builder.h"
#include "framework/message_box.h"
#include "framework/win_app.h"
#include "framework/wnd_widget.h"

namespace {

// Thrown by CDataExchange::Fail, caught by UpdateData.
struct DataExchangeFailure {};

class DialogWidget : public QDialog, public WidgetLink {
public:
    DialogWidget(CWnd* owner, QWidget* parent) : QDialog(parent), WidgetLink(owner) {}
    ~DialogWidget() override { ReleaseOwner(); }

    void reject() override { Command(IDCANCEL); } // Escape, the close box
    void accept() override { Command(IDOK); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || event->modifiers() & ~Qt::KeypadModifier) {
            QDialog::keyPressEvent(event);
            return;
        }
        // A focused push button presses itself; otherwise the default button.
        if (auto* dialog = dynamic_cast<CDialog*>(Owner()))
            Command(dialog->GetDefaultId());
    }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (Owner())
            Owner()->OnClose();
    }

private:
    void Command(UINT id) {
        if (Owner())
            Owner()->OnCommand(MAKEWPARAM(WORD(id), BN_CLICKED), 0);
    }
};

bool ParseInteger(const char* text, int& value) {
    const char* start = text;
    while (*start == ' ' || *start == '\t')
        ++start;
    if (*start == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    value = int(parsed);
    return true;
}

} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_pParentForDialog(pParentWnd) {}

CDialog::~CDialog() {
    DestroyControls();
}

const MessageMap* CDialog::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapCommand(IDOK, &CDialog::OnOK),
        MapCommand(IDCANCEL, &CDialog::OnCancel),
    };
    static const MessageMap map{CWnd::GetMessageMap(), entries};
    return &map;
}

HWND CDialog::CreateWidget(const CREATESTRUCT&, HWND parent) {
    auto* widget = new DialogWidget(this, parent);
    return widget;
}

BOOL CDialog::MakeWindow(CWnd* pParentWnd) {
    const DialogTemplate* dialog = AfxFindDialog(m_nIDHelp);
    if (!dialog || GetSafeHwnd())
        return FALSE;
    CWnd* owner = pParentWnd ? pParentWnd : AfxGetMainWnd();
    QWidget* parent = owner ? owner->GetSafeHwnd() : nullptr;
    Attach(CreateWidget(CREATESTRUCT{}, parent), m_nIDHelp);
    QWidget* widget = GetSafeHwnd();
    widget->setWindowTitle(QString::fromUtf8(dialog->caption ? dialog->caption : ""));
    BuildDialogControls(*this, *dialog);
    widget->setFixedSize(DialogPixelSize(*dialog));
    if (OnInitDialog())
        if (CWnd* first = FirstTabStop(*this, *dialog))
            first->SetFocus();
    return TRUE;
}

int CDialog::DoModal() {
    if (!MakeWindow(m_pParentForDialog))
        return -1;
    auto* widget = static_cast<QDialog*>(GetSafeHwnd());
    widget->setModal(true);
    m_bModal = true;
    const int result = widget->exec();
    m_bModal = false;
    DestroyControls();
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDHelp = nIDTemplate;
    if (!MakeWindow(pParentWnd))
        return FALSE;
    GetSafeHwnd()->show();
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    if (auto* widget = static_cast<QDialog*>(GetSafeHwnd())) {
        if (m_bModal)
            widget->done(nResult);
        else
            widget->hide();
    }
}

UINT CDialog::GetDefaultId() const {
    if (QWidget* widget = GetSafeHwnd()) {
        if (auto* focused = qobject_cast<QPushButton*>(widget->focusWidget()))
            if (CWnd* button = CWnd::FromHandle(focused))
                return button->GetDlgCtrlID();
        for (QPushButton* button : widget->findChildren<QPushButton*>())
            if (button->isDefault())
                if (CWnd* wnd = CWnd::FromHandle(button))
                    return wnd->GetDlgCtrlID();
    }
    return IDOK;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnClose() {
    OnCommand(MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- data exchange ---

CWnd* CDataExchange::PrepareCtrl(int nIDC) {
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(UINT(nIDC)) : nullptr;
    m_pLastControl = control;
    m_bEditLastControl = false;
    if (!control)
        Fail();
    return control;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
    CWnd* control = PrepareCtrl(nIDC);
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_pLastControl) {
        m_pLastControl->SetFocus();
        if (m_bEditLastControl)
            if (auto* edit = qobject_cast<QLineEdit*>(m_pLastControl->GetSafeHwnd()))
                edit->selectAll();
    }
    throw DataExchangeFailure{};
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%d", value);
        control->SetWindowText(text);
        return;
    }
    CString text;
    control->GetWindowText(text);
    int parsed = 0;
    if (!ParseInteger(text, parsed)) {
        const char* message = AfxLoadString(AFX_IDP_PARSE_INT);
        AfxMessageBox(message ? message : "Please enter an integer.");
        pDX->Fail();
    }
    value = parsed;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = control->SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    else
        control->SendMessage(BM_SETCHECK, value == 1 ? BST_CHECKED : BST_UNCHECKED);
}
