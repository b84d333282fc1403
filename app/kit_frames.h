// The control kit's multiple-document frames, as far as the program uses
// them: a frame whose menu lives in a menu-bar band and whose drop-down
// menus can show the toolbar's images beside their commands.
#pragma once

#include "framework/bars.h"
#include "framework/mdi.h"

class SECMDIFrameWnd : public CMDIFrameWnd {
public:
    static constexpr const char kClassName[] = "SECMDIFrameWnd";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<SECMDIFrameWnd>(); }

    // Images beside menu commands: in the drop-down menus, and in the menu bar's menus.
    void EnableBmpMenus(BOOL bMenus = TRUE, BOOL bMenuBar = TRUE);
    BOOL HasBmpMenus() const { return m_bBmpMenus && m_bBmpMenuBar; }
    // Puts the button images of toolbar resource nIDToolBar beside the menu
    // commands of the same ids (when images are switched on).
    void AddToolBarImagesToMenus(UINT nIDToolBar);

    // The menu bar; the derived frame makes and owns it.
    CControlBar* m_pMenuBar = nullptr;

private:
    BOOL m_bBmpMenus = FALSE;
    BOOL m_bBmpMenuBar = FALSE;
};

class SECMDIChildWnd : public CMDIChildWnd {
public:
    static constexpr const char kClassName[] = "SECMDIChildWnd";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<SECMDIChildWnd>(); }
};
