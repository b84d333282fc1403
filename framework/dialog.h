// Dialogs from templates: controls placed from dialog units (a control whose
// text would not fit is widened to fit), the template order as tab order,
// data exchange with edits and check boxes, OK and Cancel.
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <functional>
#include <map>
#include <span>

#include "framework/afx_types.h"
#include "framework/cstring.h"

// Template styles the placement looks at.
inline constexpr DWORD WS_TABSTOP = 0x00010000, WS_GROUP = 0x00020000, WS_BORDER = 0x00800000,
                       WS_DISABLED = 0x08000000, WS_VISIBLE = 0x10000000;
inline constexpr DWORD BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_CHECKBOX = 0x2,
                       BS_AUTOCHECKBOX = 0x3, BS_RADIOBUTTON = 0x4, BS_GROUPBOX = 0x7,
                       BS_AUTORADIOBUTTON = 0x9, BS_OWNERDRAW = 0xB, BS_TYPEMASK = 0xF;
inline constexpr DWORD SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2, SS_ICON = 0x3,
                       SS_TYPEMASK = 0x1F;

enum class ControlClass { Button, Edit, Static };

// One control of a dialog template; position and size in dialog units.
struct DialogItem {
    ControlClass kind;
    UINT id; // IDC_STATIC for controls without an id
    const char* text;
    int x, y, cx, cy;
    DWORD style;       // WS_* | BS_* / ES_* / SS_*; WS_VISIBLE makes it shown
    UINT resource = 0; // SS_ICON: the icon's resource number
};

struct DialogTemplate {
    UINT id;
    const char* caption;
    DWORD style;
    int cx, cy; // dialog units
    const char* fontName;
    int pointSize;
    std::span<const DialogItem> items; // template order is the tab order
};

// Dialog units of a font, as Windows computes them: x * baseX / 4 and
// y * baseY / 8, rounded; baseX the font's average character width, baseY its height.
struct DialogUnits {
    int baseX, baseY;
    int ToPixelsX(int units) const { return (units * baseX + 2) / 4; }
    int ToPixelsY(int units) const { return (units * baseY + 4) / 8; }
    QRect ToPixels(int x, int y, int cx, int cy) const {
        return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
    }
};
DialogUnits DialogBaseUnits(const QFont& font);

// Makes a control of the template in place of the standard one; null: the standard one.
using ControlMaker = std::function<QWidget*(const DialogItem& item, QWidget* parent)>;

// Puts the template's controls on `host` (its font, its size, at least the
// template's), in tab order. Each control's id is its "controlId" property;
// auto radio buttons between two WS_GROUP controls exclude each other.
// Gives the controls by id.
std::map<UINT, QWidget*> PlaceDialogControls(QWidget& host, const DialogTemplate& dialog,
                                             const ControlMaker& make = {});

class CDialog;

struct CDataExchange {
    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate; // TRUE: controls to members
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
    BOOL Create();
    QWidget* GetDlgItem(UINT nID) const;
    template <class T> T* Item(UINT nID) const { return qobject_cast<T*>(GetDlgItem(nID)); }
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    // Members to controls; TRUE gives the focus to the first tab stop.
    virtual BOOL OnInitDialog();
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
