// Control bars: the strips along a frame's edges (toolbar, menu bar,
// selection bar, status bar). Each top bar sits in a band of its own (a
// QToolBar in the frame's top area); a rebar makes its bands movable by
// their grippers. A bar passes the commands and notifications of its
// controls to its owner (or parent), up to the frame, which routes them.
#pragma once

#include <QPointer>
#include <QToolBar>

#include "framework/frame_wnd.h"

class CControlBar : public CWnd {
public:
    CControlBar();
    ~CControlBar() override;
    static constexpr const char kClassName[] = "CControlBar";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CControlBar>(); }

    DWORD GetBarStyle() const { return m_dwStyle; }
    // CBRS_* flags; the border flags with the m_cx/m_cy border widths give
    // the bar's margins (applied now and whenever the bar is refreshed).
    virtual void SetBarStyle(DWORD dwStyle);
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }

    // Enables the bar's command items by the route of `pTarget`.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override; // own map first, then the owner
    void PostNcDestroy() override;

    // The frame the bar was created in.
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    // Framework use: the band holding the bar, or null (status bar).
    QToolBar* GetBand() const { return m_band.data(); }
    // What shows or hides the bar: its band, or the bar itself.
    QWidget* GetPlacement() const;

    int m_cxLeftBorder = 6, m_cxRightBorder = 0, m_cyTopBorder = 1, m_cyBottomBorder = 1;

protected:
    // Makes `content` this bar's window inside `pParentWnd`'s frame: along
    // the top or bottom edge in a band, or (bandless) where the caller puts it.
    BOOL CreateBar(CWnd* pParentWnd, QWidget* content, DWORD dwStyle, UINT nID,
                   bool bandless = false);
    void ApplyBorders();

    DWORD m_dwStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;

private:
    QPointer<QToolBar> m_band;
    DWORD m_dwDockStyle = 0;
};
