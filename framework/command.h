// Commands: every menu item, key and bar button carries a command id. A
// command goes along a route of targets; each target's HandleCommand either takes
// it (runs it, or answers whether it is enabled) or says "not mine", and the
// command goes on. A command that no target takes is disabled.
#pragma once

#include <span>

#include "framework/afx_types.h"

// What the route answers for a command.
struct CommandStatus {
    UINT m_nID = 0;
    bool m_bEnabled = false, m_bChecked = false;
    void Enable(bool bOn = true) { m_bEnabled = bOn; }
    void SetCheck(bool bCheck = true) { m_bChecked = bCheck; }
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Runs command nID (pState null) or fills pState; false: not handled here.
    virtual bool HandleCommand(UINT, CommandStatus*) { return false; }
};

// The first target of `route` that takes command nID, or null (pState, if
// given, then says disabled).
inline CommandTarget* RouteCommand(std::span<CommandTarget* const> route, UINT nID,
                                   CommandStatus* pState) {
    if (pState)
        pState->m_nID = nID;
    for (CommandTarget* target : route)
        if (target && target->HandleCommand(nID, pState))
            return target;
    if (pState)
        pState->Enable(false);
    return nullptr;
}

// A handler's answer: runs `run` or states `enabled` (and `checked`, 0 or 1,
// for a toggle); takes the command either way.
template <class Run>
bool TakeCommand(CommandStatus* pState, Run run, bool enabled = true, int checked = -1) {
    if (!pState) {
        run();
        return true;
    }
    pState->Enable(enabled);
    if (checked >= 0)
        pState->SetCheck(checked != 0);
    return true;
}
