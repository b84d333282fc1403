/*
 * Binds CWnd objects to Qt widgets and gives them window-style creation, messages, text and
 * teardown. CreateEx builds the widget and links it both ways: m_widget points to it, and a
 * property on it points back. Qt events arrive through WidgetLink for widgets made here and
 * through an event filter for subclassed controls, while messages run from SendMessage through
 * WindowProc to a handler. Teardown takes child windows first and calls PostNcDestroy last,
 * because that call may delete the object. Parent and child lists hold plain pointers, so both
 * sides must be updated together.
 */
#include "framework/wnd.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "framework/frame_wnd.h"
#include "framework/message_box.h"
#include "framework/wnd_widget.h"

namespace {

constexpr const char kCWndProperty[] = "tyx.cwnd";

// Hands the Qt events of a subclassed control to its CWnd.
class SubclassFilter : public QObject {
public:
    explicit SubclassFilter(CWnd* owner) : m_owner(owner) {}
    // Once the owner is detached its handle is null, so no event matches. A true result keeps the
    // event from the control.
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == m_owner->GetSafeHwnd() && m_owner->OnWidgetEvent(event);
    }

private:
    CWnd* m_owner;
};

// Tests the same widget kinds as SetWindowText, so text is read from the property it was written
// to.
QString TextOf(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return widget->windowTitle();
}

} // namespace

void WidgetLink::ReleaseOwner() {
    CWnd* owner = m_owner;
    // Cleared before the call, because OnWidgetDestroyed may delete the owner and nothing may
    // reach it through this link afterwards.
    m_owner = nullptr;
    if (owner)
        owner->OnWidgetDestroyed();
}

void WidgetLink::AskOwnerToClose(QWidget* self) {
    // The zero timer lets the close event return before OnClose, which may delete the widget. With
    // self as context, the call is dropped if the widget dies first; the owner is tested again
    // because it may have gone meanwhile.
    QTimer::singleShot(0, self, [this] {
        if (m_owner)
            m_owner->OnClose();
    });
}

WndWidget::WndWidget(CWnd* owner, QWidget* parent) : QWidget(parent), WidgetLink(owner) {}
// Released in this destructor's body, while the QWidget base and its child widgets still exist, so
// the owner can take down its child windows in order.
WndWidget::~WndWidget() {
    ReleaseOwner();
}

void WndWidget::paintEvent(QPaintEvent*) {
    if (Owner())
        Owner()->OnPaint();
}

void WndWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (Owner())
        Owner()->OnSize(width(), height());
}

void WndWidget::closeEvent(QCloseEvent* event) {
    event->ignore(); // the CWnd decides and destroys the window itself
    AskOwnerToClose(this);
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // The link is cut first so that deleting the widget does not call back into an object already
    // being destroyed.
    if (QWidget* widget = m_widget.data()) {
        if (auto* link = dynamic_cast<WidgetLink*>(widget))
            link->Unlink();
        Detach();
        delete widget;
    }
    // Runs after the widget is deleted, since that can make child objects delete themselves and
    // leave the list. Those that remain get a null parent, so their destructors do not reach into
    // this one.
    for (CWnd* child : m_children)
        child->m_pParentWnd = nullptr;
    m_children.clear();
    if (m_pParentWnd)
        m_pParentWnd->RemoveChild(this);
}

CWnd* CWnd::FromHandle(HWND widget) {
    if (!widget)
        return nullptr;
    auto* wnd = static_cast<CWnd*>(widget->property(kCWndProperty).value<void*>());
    // Both directions must agree: the property names the CWnd, and that CWnd must still hold this
    // widget.
    return wnd && wnd->m_widget == widget ? wnd : nullptr;
}

void CWnd::Attach(HWND widget, UINT nID) {
    m_widget = widget;
    m_nID = nID;
    if (widget)
        widget->setProperty(kCWndProperty, QVariant::fromValue<void*>(this));
}

// Leaves the widget alive and hands it to the caller; the id and parent link stay as they were.
HWND CWnd::Detach() {
    QWidget* widget = m_widget.data();
    if (widget) {
        if (m_eventFilter)
            widget->removeEventFilter(m_eventFilter.get());
        widget->setProperty(kCWndProperty, QVariant());
    }
    m_eventFilter.reset();
    m_widget = nullptr;
    return widget;
}

void CWnd::DestroyChildWindows() {
    // Children first, as windows are torn down; a child may take others with it.
    std::vector<CWnd*> children = m_children;
    // Walks a copy because destroying a child can change m_children. With A, B, C, if destroying C
    // also removes B, the search no longer finds B and skips it without touching its pointer, then
    // goes on to A.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (std::find(m_children.begin(), m_children.end(), *it) != m_children.end())
            (*it)->DestroyWindow();
}

// Called from the widget's destructor, so it must not delete the widget again. PostNcDestroy comes
// last, as no member may be used after it.
void CWnd::OnWidgetDestroyed() {
    DestroyChildWindows();
    m_eventFilter.reset();
    m_widget = nullptr;
    PostNcDestroy();
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam) {
    CREATESTRUCT cs;
    cs.lpCreateParams = lpParam;
    cs.hwndParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = dwStyle;
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    // PreCreateWindow may edit cs, and the steps below read class, title, geometry and style from
    // cs, so its changes take effect. The CWnd parent is still pParentWnd.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy(); // as for a window whose creation failed: may delete this
        return FALSE;
    }
    SetParentWnd(pParentWnd);
    Attach(CreateWidget(cs, cs.hwndParent), nID);
    QWidget* widget = GetSafeHwnd();
    ApplyClass(cs);
    if (cs.lpszName)
        widget->setWindowTitle(QString::fromUtf8(cs.lpszName));
    // When both sizes are zero or less, the position is ignored too and Qt's own geometry stays.
    if (cs.cx > 0 || cs.cy > 0)
        widget->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    widget->setEnabled(!(cs.style & WS_DISABLED));
    // The widget has its title and geometry here but is not shown by this method yet, so children
    // made in OnCreate appear together with it.
    if (OnCreate(&cs) == -1) {
        DestroyWindow(); // may delete this
        return FALSE;
    }
    if (cs.style & WS_VISIBLE)
        widget->show();
    return TRUE;
}

// The widget carries a link to this object, which leads its destruction back to OnWidgetDestroyed.
// An override returning a widget without such a link relies on the second path in DestroyWindow.
HWND CWnd::CreateWidget(const CREATESTRUCT&, HWND parent) {
    return new WndWidget(this, parent);
}

// A null class name means the default class; an unregistered name leaves the widget's attributes
// as they are.
void CWnd::ApplyClass(const CREATESTRUCT& cs) {
    QWidget* widget = GetSafeHwnd();
    const WndClassInfo* info = AfxFindWndClass(cs.lpszClass ? cs.lpszClass : AfxDefaultWndClass());
    if (!info)
        return;
    // Without a background brush erasing draws nothing: the window covers
    // every pixel itself, so no flicker.
    widget->setAttribute(Qt::WA_OpaquePaintEvent, info->background == nullptr);
    widget->setAutoFillBackground(info->background != nullptr);
    if (info->icon)
        widget->setWindowIcon(*info->icon);
}

BOOL CWnd::DestroyWindow() {
    QWidget* widget = m_widget.data();
    if (!widget)
        return FALSE;
    // Widgets linked to this object report their own end, so deleting them is enough. Others, such
    // as plain Qt controls, report nothing, and the same teardown is done by hand below.
    if (auto* link = dynamic_cast<WidgetLink*>(widget); link && link->Owner() == this) {
        delete widget; // the link runs OnWidgetDestroyed, which may delete this
        return TRUE;
    }
    DestroyChildWindows();
    Detach();
    delete widget;
    PostNcDestroy(); // may delete this
    return TRUE;
}

void CWnd::SetParentWnd(CWnd* pParent) {
    // Setting the same parent again must not add a second entry to its child list.
    if (m_pParentWnd == pParent)
        return;
    if (m_pParentWnd)
        m_pParentWnd->RemoveChild(this);
    m_pParentWnd = pParent;
    if (pParent)
        pParent->AddChild(this);
}

void CWnd::AddChild(CWnd* child) {
    m_children.push_back(child);
}

void CWnd::RemoveChild(CWnd* child) {
    std::erase(m_children, child);
}

// The control is listed as a child and also owned here, so it must not delete itself in
// PostNcDestroy: m_ownedControls deletes it.
CWnd* CWnd::AdoptControl(std::unique_ptr<CWnd> control) {
    CWnd* raw = control.get();
    raw->SetParentWnd(this);
    m_ownedControls.push_back(std::move(control));
    return raw;
}

void CWnd::DestroyControls() {
    for (auto& control : m_ownedControls)
        control->DestroyWindow();
    m_ownedControls.clear();
}

CWnd* CWnd::GetDlgItem(UINT nID) const {
    // A child without a widget is passed over, so a later child with the same id can be found.
    for (CWnd* child : m_children)
        if (child->m_nID == nID && child->GetSafeHwnd())
            return child;
    return nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const {
    // Starts at the parent, so a frame asking for its own parent frame does not get itself.
    for (CWnd* wnd = m_pParentWnd; wnd; wnd = wnd->m_pParentWnd)
        if (wnd->IsFrameWnd())
            return static_cast<CFrameWnd*>(wnd);
    return nullptr;
}

void CWnd::GetWindowText(CString& rString) const {
    rString = m_widget ? CString(TextOf(m_widget).toStdString()) : CString();
}

int CWnd::GetWindowText(LPTSTR lpszString, int nMaxCount) const {
    if (!lpszString || nMaxCount <= 0)
        return 0;
    CString text;
    GetWindowText(text);
    // Leaves room for the terminator: "Hello" with nMaxCount 4 gives "Hel" and returns 3.
    const int length = std::min(text.GetLength(), nMaxCount - 1);
    std::memcpy(lpszString, static_cast<const char*>(text), size_t(length));
    lpszString[length] = '\0';
    return length;
}

int CWnd::GetWindowTextLength() const {
    CString text;
    GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    QWidget* widget = m_widget.data();
    if (!widget)
        return;
    const QString text = QString::fromUtf8(lpszString ? lpszString : "");
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
        NotifyParent(EN_CHANGE); // an edit reports every change of its text
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else {
        widget->setWindowTitle(text);
    }
}

// Packs the id in the low word and the code in the high one: id 5 with code 2 gives 0x00020005,
// which OnCommand splits again.
void CWnd::NotifyParent(int code) {
    if (m_pParentWnd)
        m_pParentWnd->OnCommand(MAKEWPARAM(WORD(m_nID), WORD(code)),
                                reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    QWidget* widget = m_widget.data();
    if (!widget)
        return FALSE;
    const BOOL wasVisible = widget->isVisible();
    // Only top-level and MDI windows can be minimised or maximised; other children are just shown.
    const bool hasStates = widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget);
    switch (nCmdShow) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        hasStates ? widget->showMinimized() : widget->show();
        break;
    case SW_SHOWMAXIMIZED:
        hasStates ? widget->showMaximized() : widget->show();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        hasStates ? widget->showNormal() : widget->show();
        break;
    default:
        widget->show();
        break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    return m_widget && m_widget->isVisible();
}

void CWnd::UpdateWindow() {
    if (m_widget && m_widget->isVisible())
        m_widget->repaint();
}

void CWnd::Invalidate(BOOL) {
    if (m_widget)
        m_widget->update();
}

BOOL CWnd::RedrawWindow(const RECT*, void*, UINT flags) {
    if (!m_widget)
        return FALSE;
    // When both flags are set, the immediate repaint wins.
    if (flags & RDW_UPDATENOW)
        m_widget->repaint();
    else if (flags & RDW_INVALIDATE)
        m_widget->update();
    return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    if (!lpRect)
        return;
    *lpRect = RECT{0, 0, 0, 0};
    if (m_widget)
        *lpRect = RECT{0, 0, m_widget->width(), m_widget->height()};
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    if (!lpRect)
        return;
    *lpRect = RECT{0, 0, 0, 0};
    if (!m_widget)
        return;
    // Right and bottom lie one past the last pixel: a widget 100 wide at screen x 20 gives left
    // 20, right 120.
    const QPoint topLeft = m_widget->mapToGlobal(QPoint(0, 0));
    *lpRect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + m_widget->width(),
                   topLeft.y() + m_widget->height()};
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (!m_widget)
        return FALSE;
    // Qt also reports a widget as disabled while its parent is.
    const BOOL wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_widget && m_widget->isEnabled();
}

void CWnd::SetFocus() {
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

void CWnd::DragAcceptFiles(BOOL bAccept) {
    if (m_widget)
        m_widget->setAcceptDrops(bAccept != FALSE);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    // Sent as a message so that a subclassing object's map can handle it; an unknown id is
    // ignored.
    if (CWnd* button = GetDlgItem(UINT(nIDButton)))
        button->SendMessage(BM_SETCHECK, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    CWnd* button = GetDlgItem(UINT(nIDButton));
    return button ? UINT(button->SendMessage(BM_GETCHECK)) : 0;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    CWnd* existing = pParent ? pParent->GetDlgItem(nID) : nullptr;
    // Refuses when this object already has a window, since Attach would replace it.
    if (!existing || existing == this || GetSafeHwnd())
        return FALSE;
    auto& siblings = pParent->m_children;
    auto slot = std::find(siblings.begin(), siblings.end(), existing);
    *slot = this; // GetDlgItem now finds this object in the control's place
    existing->m_pParentWnd = nullptr;
    // Set directly, because SetParentWnd would append a second entry beside the slot just filled.
    m_pParentWnd = pParent;
    Attach(existing->Detach(), nID);
    InstallEventFilter();
    return TRUE;
}

void CWnd::InstallEventFilter() {
    m_eventFilter = std::make_unique<SubclassFilter>(this);
    m_widget->installEventFilter(m_eventFilter.get());
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_COMMAND goes to OnCommand before the message map is searched.
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam);
    if (const MessageEntry* entry = FindMessageEntry(message))
        return (this->*entry->message)(wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    auto* button = qobject_cast<QAbstractButton*>(m_widget.data());
    switch (message) {
    case BM_SETCHECK:
        // Any value other than BST_CHECKED clears the button.
        if (button)
            button->setChecked(wParam == BST_CHECKED);
        return 0;
    case BM_GETCHECK:
        return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case WM_SETTEXT:
        SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
        return TRUE;
    default:
        return 0;
    }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // The cast to short keeps negative codes: a high word of 0xFFFF arrives as -1.
    return OnCmdMsg(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), nullptr, nullptr);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return AfxShowMessageBox(GetSafeHwnd(), lpszText, lpszCaption, nType);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}
int CWnd::OnCreate(LPCREATESTRUCT) {
    return 0;
}
void CWnd::OnPaint() {}
void CWnd::OnClose() {
    DestroyWindow();
}
void CWnd::OnSize(int, int) {}
void CWnd::OnDropFiles(const std::vector<CString>&) {}
bool CWnd::OnWidgetEvent(QEvent*) {
    return false;
}
// Does nothing here, so a plain CWnd outlives its window.
void CWnd::PostNcDestroy() {}
