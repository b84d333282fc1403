/*
 * Finds the handler for a command in a chain of message maps and runs it, or only reports that one
 * exists. OnCmdMsg looks the entry up with FindCommandEntry and hands it to Run;
 * UpdateCommandState goes through OnCmdMsg, up to twice, to decide whether an item is enabled. The
 * id of the running command sits in one global, which CommandScope sets and puts back.
 */
#include "framework/cmd_target.h"

namespace {

UINT g_currentCommand = 0;

bool Matches(const MessageEntry& entry, UINT id, int code) {
    switch (entry.kind) {
    case EntryKind::Command:
        return entry.code == code && entry.first == id;
    case EntryKind::CommandRange:
        return code == CN_COMMAND && id >= entry.first && id <= entry.last;
    case EntryKind::UpdateCommand:
        return code == CN_UPDATE_COMMAND_UI && entry.first == id;
    case EntryKind::Message:
        return false;
    }
    return false;
}

// Walks from the given map towards its bases, so an entry in a derived class hides a base entry
// for the same id and code.
const MessageEntry* FindCommandEntry(const MessageMap* map, UINT id, int code) {
    for (; map; map = map->base)
        for (const MessageEntry& entry : map->entries)
            if (Matches(entry, id, code))
                return &entry;
    return nullptr;
}

void Run(CCmdTarget& target, const MessageEntry& entry, UINT id, void* extra) {
    switch (entry.kind) {
    case EntryKind::Command:
        (target.*entry.command)();
        break;
    case EntryKind::CommandRange:
        (target.*entry.commandWithId)(id);
        break;
    case EntryKind::UpdateCommand:
        (target.*entry.update)(static_cast<CCmdUI*>(extra));
        break;
    case EntryKind::Message:
        break;
    }
}

} // namespace

const MessageMap* CCmdTarget::GetMessageMap() const {
    static const MessageMap map{nullptr, {}};
    return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const MessageEntry* entry = FindCommandEntry(GetMessageMap(), nID, nCode);
    if (!entry)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    // State queries open no CommandScope, so GetCurrentCommandId does not change while an update
    // handler runs.
    if (nCode == CN_UPDATE_COMMAND_UI) {
        Run(*this, *entry, nID, pExtra);
        return TRUE;
    }
    CommandScope scope(nID);
    Run(*this, *entry, nID, pExtra);
    return TRUE;
}

const MessageEntry* CCmdTarget::FindMessageEntry(UINT message) const {
    for (const MessageMap* map = GetMessageMap(); map; map = map->base)
        for (const MessageEntry& entry : map->entries)
            if (entry.kind == EntryKind::Message && entry.first == message)
                return &entry;
    return nullptr;
}

void CCmdTarget::UpdateCommandState(CCmdTarget& target, CCmdUI& state) {
    state.m_bEnableChanged = FALSE;
    if (target.OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr) &&
        state.m_bEnableChanged)
        return;
    // No update handler called Enable, so the item follows whether a command handler exists;
    // passing info makes this a probe.
    AFX_CMDHANDLERINFO info;
    state.Enable(target.OnCmdMsg(state.m_nID, CN_COMMAND, nullptr, &info));
}

UINT CCmdTarget::GetCurrentCommandId() {
    return g_currentCommand;
}

// If the handler for command 10 sends command 20, the inner scope puts 10 back when it ends.
CommandScope::CommandScope(UINT id) : m_previous(g_currentCommand) {
    g_currentCommand = id;
}
CommandScope::~CommandScope() {
    g_currentCommand = m_previous;
}
