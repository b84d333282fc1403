/*
 * Moves blocks between owners so that one owner frees each, and pairs each successful lock with
 * one unlock.
 */
#include "platform/block_owner.h"

OwnedBlock& OwnedBlock::operator=(OwnedBlock&& other) noexcept {
    if (this != &other)
        reset(other.release());
    return *this;
}

MemHandle OwnedBlock::release() {
    MemHandle block = m_block;
    m_block = nullptr;
    return block;
}

void OwnedBlock::reset(MemHandle block) {
    // Freeing here would leave the owner holding a dead handle.
    if (block == m_block)
        return;
    MemFree(m_block);
    m_block = block;
}

// The size reads m_bytes, so m_bytes must stay declared before m_size.
BlockLock::BlockLock(MemHandle block)
    : m_block(block), m_bytes(static_cast<uint8_t*>(MemLock(block))),
      m_size(m_bytes ? MemSize(block) : 0) {}

BlockLock::~BlockLock() {
    if (m_bytes)
        MemUnlock(m_block);
}
