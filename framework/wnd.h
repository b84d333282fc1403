// Windows: a CWnd is attached to one Qt widget (its "window"). Frames and
// views delete themselves when their widget goes (PostNcDestroy); controls
// made from a dialog template belong to their dialog or bar.
#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "framework/cmd_target.h"
#include "framework/cstring.h"
#include "framework/wnd_class.h"

class CFrameWnd;
class QEvent;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override; // destroys the widget if it still exists
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    static constexpr const char kClassName[] = "CWnd";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CWnd>(); }

    // The widget, or null when the window does not exist (yet or any more).
    HWND GetSafeHwnd() const { return m_widget.data(); }
    // The CWnd attached to a widget, or null.
    static CWnd* FromHandle(HWND widget);

    // Creates the window: PreCreateWindow, the widget, OnCreate. FALSE when
    // PreCreateWindow refuses or OnCreate gives -1; PostNcDestroy has run
    // then, so a frame or view has deleted itself.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam = nullptr);
    virtual BOOL DestroyWindow();

    UINT GetDlgCtrlID() const { return m_nID; }
    CWnd* GetDlgItem(UINT nID) const; // the first child with that id, or null
    CWnd* GetParent() const { return m_pParentWnd; }
    CWnd* GetOwner() const { return m_pOwnerWnd ? m_pOwnerWnd : m_pParentWnd; }
    void SetOwner(CWnd* pOwnerWnd) { m_pOwnerWnd = pOwnerWnd; }
    CFrameWnd* GetParentFrame() const; // the nearest frame above this window
    virtual BOOL IsFrameWnd() const { return FALSE; }

    // Text: an edit's contents, a button's or label's text, a window's title.
    // Setting an edit's text sends EN_CHANGE to its parent, as typing does.
    void GetWindowText(CString& rString) const;
    int GetWindowText(LPTSTR lpszString, int nMaxCount) const;
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowTextLength() const;

    BOOL ShowWindow(int nCmdShow); // gives whether the window was visible before
    BOOL IsWindowVisible() const;
    void UpdateWindow(); // paints now what is invalid
    void Invalidate(BOOL bErase = TRUE);
    // RDW_UPDATENOW paints before returning; rectangle and region are not used
    // (the whole window is redrawn).
    BOOL RedrawWindow(const RECT* lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_ERASE);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const; // in screen coordinates
    BOOL EnableWindow(BOOL bEnable = TRUE);  // gives whether it was disabled before
    BOOL IsWindowEnabled() const;
    void SetFocus();
    void DragAcceptFiles(BOOL bAccept = TRUE);

    // Check state of a check box or radio button child (BST_CHECKED / BST_UNCHECKED).
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;

    // Takes over the existing child control `nID` of `pParent`: from now on
    // GetDlgItem(nID) gives this object, and messages sent to the control reach
    // its map. The control's Qt events reach OnWidgetEvent.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Sends a message to this window and returns its result: the window's
    // message map first, then WM_COMMAND -> OnCommand, then DefWindowProc.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // A message box owned by this window.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);  // 0 goes on, -1 fails the creation
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam); // LOWORD id, HIWORD notification code
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnPaint(); // the widget needs painting (use CPaintDC)
    virtual void OnClose(); // the user asked to close the window; default destroys it
    virtual void OnSize(int cx, int cy);
    virtual void OnDropFiles(const std::vector<CString>& paths);
    // Qt events of a subclassed control (SubclassDlgItem); true eats the event.
    virtual bool OnWidgetEvent(QEvent* event);
    virtual void PostNcDestroy(); // the widget is gone; frames and views delete themselves here

    // Framework use: binds this object to a widget it did not make.
    void Attach(HWND widget, UINT nID);
    HWND Detach();
    // Framework use: the widget reports its own destruction.
    void OnWidgetDestroyed();
    // Framework use: a child control made from a template, owned by this window.
    CWnd* AdoptControl(std::unique_ptr<CWnd> control);
    void DestroyControls();
    void SetParentWnd(CWnd* pParent);
    // Sends notification `code` of this control to its parent (WM_COMMAND).
    void NotifyParent(int code);

protected:
    // Makes the widget for CreateEx; the default is a plain painting widget.
    virtual HWND CreateWidget(const CREATESTRUCT& cs, HWND parent);
    void ApplyClass(const CREATESTRUCT& cs);

    UINT m_nID = 0;
    CWnd* m_pParentWnd = nullptr;
    CWnd* m_pOwnerWnd = nullptr;

private:
    void AddChild(CWnd* child);
    void DestroyChildWindows();
    void RemoveChild(CWnd* child);
    void InstallEventFilter();

    QPointer<QWidget> m_widget;
    std::vector<CWnd*> m_children; // in creation order, not owned
    std::vector<std::unique_ptr<CWnd>> m_ownedControls;
    std::unique_ptr<QObject> m_eventFilter;
};
