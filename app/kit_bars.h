// The control kit's bars: the menu bar, the customisable toolbar, the rebar
// and the status bar, over the framework's bars.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/bars.h"

class QObject;

// The frame's menus drawn as a bar of buttons.
class SECMDIMenuBar : public CMenuBar {
public:
    static constexpr const char kClassName[] = "SECMDIMenuBar";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<SECMDIMenuBar>(); }

    // The kit's extended bar style only changes the look of the borders.
    BOOL CreateEx(DWORD dwExStyle, CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // The menus the bar shows: `nCount` resource numbers. FALSE when the
    // count does not match or a menu is missing.
    BOOL SetMenuInfo(int nCount, std::initializer_list<UINT> menus);
    const std::vector<UINT>& GetMenuIds() const { return m_menus; }

private:
    std::vector<UINT> m_menus;
};

class SECCustomToolBar : public CToolBar {
public:
    static constexpr const char kClassName[] = "SECCustomToolBar";
    const CRuntimeClass* GetRuntimeClass() const override {
        return RuntimeClass<SECCustomToolBar>();
    }
    BOOL CreateEx(DWORD dwExStyle, CWnd* pParentWnd, DWORD dwStyle, UINT nID);
};

// A rebar whose bands wrap onto further rows when the frame is too narrow
// to show them side by side at their full widths, as the system's rebar
// does; the wrapping follows the frame's width.
class SECReBar : public CReBar {
public:
    SECReBar();
    ~SECReBar() override;
    static constexpr const char kClassName[] = "SECReBar";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<SECReBar>(); }

    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID);
    BOOL AddBar(CWnd* pBar, LPCTSTR pszText = nullptr, void* pbmp = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    // Puts the bands into rows for the frame's present width.
    void LayoutRows();
    int GetRowCount() const { return int(m_rowStarts.size()) + (GetBandCount() > 0 ? 1 : 0); }

private:
    std::vector<int> m_rowStarts; // band indices that begin a row after the first
    std::unique_ptr<QObject> m_widthWatcher;
};
