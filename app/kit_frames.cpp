/*
 * Keeps the two image switches and passes toolbar images to the menus only while both are on.
 */
#include "app/kit_frames.h"

void SECMDIFrameWnd::EnableBmpMenus(BOOL bMenus, BOOL bMenuBar) {
    m_bBmpMenus = bMenus;
    m_bBmpMenuBar = bMenuBar;
}

void SECMDIFrameWnd::AddToolBarImagesToMenus(UINT nIDToolBar) {
    if (HasBmpMenus())
        SetMenuImagesFromToolBar(nIDToolBar);
}
