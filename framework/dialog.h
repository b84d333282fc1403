// Dialogs from templates (placed as dialog_layout.h says): data exchange
// with edits and check boxes, OK and Cancel.
#pragma once

#include <QDialog>
#include <map>

#include "framework/afx_types.h"
#include "framework/cstring.h"
#include "framework/dialog_layout.h"

class CDialog;

struct CDataExchange {
    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate; // TRUE: controls to members
    bool m_bFailed = false;  // an exchange failed: the rest are skipped
};

void DDX_Text(CDataExchange* pDX, UINT nIDC, CString& value);
// Signed decimal; a text that is not one shows "Please enter an integer.",
// takes the focus and fails the exchange.
void DDX_Text(CDataExchange* pDX, UINT nIDC, int& value);
void DDX_Check(CDataExchange* pDX, UINT nIDC, BOOL& value);

class CDialog : public QDialog {
public:
    // On `dialog` (null: no template, nothing runs).
    explicit CDialog(const DialogTemplate* dialog, QWidget* pParent = nullptr);

    // Modal run; IDOK, IDCANCEL, or -1 when the template is missing.
    int DoModal() { return Build() ? exec() : -1; }
    // Modeless: builds and shows it; FALSE when the template is missing.
    bool Create();
    QWidget* GetDlgItem(UINT nID) const;
    template <class T> T* Item(UINT nID) const { return qobject_cast<T*>(GetDlgItem(nID)); }
    bool UpdateData(bool bSaveAndValidate = true);

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    // Members to controls; TRUE gives the focus to the first tab stop.
    virtual bool OnInitDialog();
    virtual void OnOK(); // UpdateData, then ends with IDOK
    virtual void OnCancel() { done(IDCANCEL); }
    void reject() override { OnCancel(); }
    // A control of the template made by the dialog itself; null: the standard one.
    virtual QWidget* MakeControl(const DialogItem&, QWidget*) { return nullptr; }

private:
    bool Build();
    const DialogTemplate* m_pTemplate;
    std::map<UINT, QWidget*> m_controls;
    bool m_bBuilt = false;
};
