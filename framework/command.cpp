/*
 * Offers a command to the targets in route order, skipping nulls, and marks it disabled when none
 * takes it.
 */
#include "framework/command.h"

bool CCmdTarget::OnCmdMsg(UINT, CCmdUI*) {
    return false;
}

CCmdTarget* RouteCommand(std::span<CCmdTarget* const> route, UINT nID, CCmdUI* pState) {
    if (pState)
        pState->m_nID = nID;
    for (CCmdTarget* target : route)
        if (target && target->OnCmdMsg(nID, pState))
            return target;
    if (pState)
        pState->Enable(false);
    return nullptr;
}
