// Message maps as plain tables. A class lists its entries in GetMessageMap and
// chains to its base class's map:
//
//   const MessageMap* CMainFrame::GetMessageMap() const {
//       static const MessageEntry entries[] = {
//           MapCommand(IDC_COLOR0, &CMainFrame::OnColorWell),
//           MapNotify(EN_CHANGE, IDC_VIEW, &CMainFrame::OnChangeView),
//           MapMessage(WM_WELL_COLOR_CHANGED, &CMainFrame::OnWellColorChanged),
//       };
//       static const MessageMap map{CMDIFrameWnd::GetMessageMap(), entries};
//       return &map;
//   }
//
// Lookup takes the first matching entry of the most derived map, then of its
// bases. Commands and button clicks share code 0 (CN_COMMAND == BN_CLICKED).
// WM_CREATE needs no entry: override CWnd::OnCreate.
#pragma once

#include <span>
#include <type_traits>

#include "framework/afx_types.h"

class CCmdTarget;
class CCmdUI;

enum class EntryKind { Command, CommandRange, UpdateCommand, Message };

struct MessageEntry {
    EntryKind kind;
    int code;   // notification code (commands: 0)
    UINT first; // command / control id, or message number
    UINT last;  // last id of a range (== first otherwise)
    void (CCmdTarget::*command)();
    void (CCmdTarget::*commandWithId)(UINT);
    void (CCmdTarget::*update)(CCmdUI*);
    LRESULT (CCmdTarget::*message)(WPARAM, LPARAM);
};

struct MessageMap {
    const MessageMap* base;
    std::span<const MessageEntry> entries;
};

// A handler of the control notification `code` (EN_CHANGE, BN_CLICKED...) from control `id`.
template <class T> MessageEntry MapNotify(int code, UINT id, void (T::*handler)()) {
    static_assert(std::is_base_of_v<CCmdTarget, T>);
    return {EntryKind::Command,
            code,
            id,
            id,
            static_cast<void (CCmdTarget::*)()>(handler),
            nullptr,
            nullptr,
            nullptr};
}

// A handler of the command or button click `id`.
template <class T> MessageEntry MapCommand(UINT id, void (T::*handler)()) {
    return MapNotify(CN_COMMAND, id, handler);
}

// One handler for the commands first..last; it receives the command id.
template <class T> MessageEntry MapCommandRange(UINT first, UINT last, void (T::*handler)(UINT)) {
    static_assert(std::is_base_of_v<CCmdTarget, T>);
    return {EntryKind::CommandRange,
            CN_COMMAND,
            first,
            last,
            nullptr,
            static_cast<void (CCmdTarget::*)(UINT)>(handler),
            nullptr,
            nullptr};
}

// Decides the enabled / checked state of command `id` instead of the default
// (enabled exactly when a handler lies on the route).
template <class T> MessageEntry MapUpdate(UINT id, void (T::*handler)(CCmdUI*)) {
    static_assert(std::is_base_of_v<CCmdTarget, T>);
    return {EntryKind::UpdateCommand,
            CN_UPDATE_COMMAND_UI,
            id,
            id,
            nullptr,
            nullptr,
            static_cast<void (CCmdTarget::*)(CCmdUI*)>(handler),
            nullptr};
}

// A handler of the window message `message` sent to this window.
template <class T> MessageEntry MapMessage(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM)) {
    static_assert(std::is_base_of_v<CCmdTarget, T>);
    return {EntryKind::Message,
            0,
            message,
            message,
            nullptr,
            nullptr,
            nullptr,
            static_cast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(handler)};
}
