// The kit's status bar: a message pane and key-state panes (CAP, NUM,
// SCRL) that show their text lit while the key's lock is on, and greyed
// while it is off or the window system cannot tell.
#pragma once

#include <memory>

#include "app/lock_keys.h"
#include "framework/bars.h"

class QObject;

class SECStatusBar : public CStatusBar {
public:
    SECStatusBar();
    ~SECStatusBar() override;
    static constexpr const char kClassName[] = "SECStatusBar";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<SECStatusBar>(); }

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // Follows the keys from now on; a pane whose id is not a lock key
    // indicator is left as the framework made it.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // Shows `state` in the key panes.
    void ShowLockKeys(const LockKeyState& state);
    // Whether pane nIndex shows its text lit (not greyed).
    BOOL IsPaneLit(int nIndex) const;

private:
    void WatchKeys();
    std::unique_ptr<QObject> m_keyWatcher;
};
