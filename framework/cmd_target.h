// Objects that take commands: the application, documents and windows.
#pragma once

#include "framework/message_map.h"
#include "framework/runtime_class.h"

// The state of one command's user-interface item (menu item, toolbar button,
// dialog-bar button) while the framework decides whether it is enabled.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE) {
        m_bEnabled = on;
        m_bEnableChanged = TRUE;
    }
    virtual void SetCheck(int check = 1) { m_nCheck = check; }

    UINT m_nID;
    BOOL m_bEnabled = FALSE;
    BOOL m_bEnableChanged = FALSE; // an update handler decided
    int m_nCheck = -1;             // -1: never set
};

// Filled by a probing OnCmdMsg call instead of running the handler.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
public:
    // Handles command / notification `id` with code `code` from this object's
    // map. nCode CN_UPDATE_COMMAND_UI with pExtra a CCmdUI* asks for the
    // item's state. With pHandlerInfo given, only reports whether a handler
    // exists. Derived classes extend the route (view -> document, frame ->
    // view -> frame -> application ...).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    virtual const MessageMap* GetMessageMap() const;

    // The first entry of the message map chain for window message `message`.
    const MessageEntry* FindMessageEntry(UINT message) const;

    // Runs OnCmdMsg over the whole route of `target` for CN_UPDATE_COMMAND_UI:
    // the item is enabled when an update handler enables it or, without one,
    // when a command handler exists.
    static void UpdateCommandState(CCmdTarget& target, CCmdUI& state);

    // Id of the command being routed right now (0 outside a command), so a
    // handler bound to several ids can tell them apart.
    static UINT GetCurrentCommandId();

protected:
    friend class CommandScope;
};

// Marks `id` as the current command for the scope's life (nests).
class CommandScope {
public:
    explicit CommandScope(UINT id);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    UINT m_previous;
};
