// Dialogs on a dialog template, with data exchange between member fields
// and controls (UpdateData -> DoDataExchange -> DDX_ calls, in their order).
#pragma once

#include "framework/wnd.h"

class CDataExchange;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;
    static constexpr const char kClassName[] = "CDialog";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CDialog>(); }
    const MessageMap* GetMessageMap() const override;

    // Runs the dialog modally (owner: the parent given, else the main
    // window) and gives the EndDialog result; -1 when the template is missing.
    virtual int DoModal();
    // Makes the dialog without a modal run and shows it.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    // Default: UpdateData(FALSE). TRUE gives the focus to the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void OnOK();     // IDOK, Enter: UpdateData(TRUE), and on success EndDialog(IDOK)
    virtual void OnCancel(); // IDCANCEL, Escape, the close box: EndDialog(IDCANCEL)

    // TRUE: controls -> members; FALSE: members -> controls. FALSE when a
    // field fails (its message shown and the focus on it); the fields
    // before it have been exchanged, the rest have not.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnClose() override;

    UINT m_nIDHelp; // the template
    // The id Enter presses: the default push button, else IDOK.
    UINT GetDefaultId() const;

protected:
    HWND CreateWidget(const CREATESTRUCT& cs, HWND parent) override;

private:
    BOOL MakeWindow(CWnd* pParentWnd);

    CWnd* m_pParentForDialog;
    bool m_bModal = false;
};

// The state of one UpdateData run.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // The control of id nIDC (remembered for Fail). A missing control fails the exchange.
    CWnd* PrepareCtrl(int nIDC);
    CWnd* PrepareEditCtrl(int nIDC);
    // Ends the exchange: the focus goes to the last prepared control (an
    // edit's text selected) and UpdateData gives FALSE.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    CWnd* m_pLastControl = nullptr;
    bool m_bEditLastControl = false;
};

// Decimal integer (optional sign, blanks around it; out of range fails).
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// 1 checked, 0 not.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);

// The message of a field that does not hold an integer (string resource
// 0xF110 when the tables have it).
inline constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
