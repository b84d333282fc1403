// The multiple-document frames: the main frame holds the document windows
// (a QMdiArea) and passes commands to the active one first.
#pragma once

#include <QMetaObject>

#include "framework/frame_wnd.h"

class CMDIChildWnd;
class QMdiArea;
class QMdiSubWindow;

class CMDIFrameWnd : public CFrameWnd {
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;
    static constexpr const char kClassName[] = "CMDIFrameWnd";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CMDIFrameWnd>(); }
    const MessageMap* GetMessageMap() const override;

    // The active document frame, or this frame when no document window is active.
    CFrameWnd* GetActiveFrame() override;
    CMDIChildWnd* MDIGetActive() const { return m_pActiveChild; }
    // Makes `pChild` the active document window (null: none). The old one's
    // view hears OnActivateView(FALSE) while it is still the active one, then
    // the new one's view hears OnActivateView(TRUE).
    void MDIActivate(CMDIChildWnd* pChild);
    std::vector<CMDIChildWnd*> GetChildFrames() const;
    QMdiArea* GetMdiArea() const;

    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Window menu.
    void OnWindowNew();
    void OnWindowCascade();
    void OnWindowTile();
    void OnWindowArrange();

    // Framework use: a document window is about to go.
    void OnChildDestroying(CMDIChildWnd* pChild);

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    UINT GetMenuResourceId() const override;

private:
    void OnSubWindowActivated(QMdiSubWindow* window);
    void OnActiveChildChanged();

    CMDIChildWnd* m_pActiveChild = nullptr;
    bool m_bActivating = false;
    QMetaObject::Connection m_activationWatch;
};

class CMDIChildWnd : public CFrameWnd {
public:
    CMDIChildWnd();
    static constexpr const char kClassName[] = "CMDIChildWnd";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CMDIChildWnd>(); }

    // Creates the document window inside the main MDI frame (pParentWnd, or
    // the application's main window), hidden until ActivateFrame.
    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const;
    // Shows the window (the first time at a default size and place, cascaded)
    // and makes it the active one.
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void MDIActivate();
    BOOL DestroyWindow() override;
    void OnClose() override;

    // Framework use: the MDI frame tells the window of its activation.
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    HWND CreateWidget(const CREATESTRUCT& cs, HWND parent) override;
    void PlaceClientWidget(HWND widget) override;
    void PostNcDestroy() override;

private:
    void PlaceByDefault();
    bool m_bPlaced = false;
};
