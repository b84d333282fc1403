/*
 * Moves block ownership between DibBlock objects, and unlocks in BlockLock only what was
 * successfully locked.
 */
#include "platform/block_owner.h"

DibBlock& DibBlock::operator=(DibBlock&& other) noexcept {
    if (this != &other)
        reset(other.release());
    return *this;
}

MemHandle DibBlock::release() {
    MemHandle block = m_block;
    m_block = nullptr;
    return block;
}

void DibBlock::reset(MemHandle block) {
    // Freeing the block already held would leave this owner with a dead handle.
    if (block == m_block)
        return;
    MemFree(m_block);
    m_block = block;
}

BlockLock::BlockLock(MemHandle block)
    : m_block(block), m_bytes(static_cast<uint8_t*>(MemLock(block))),
      m_size(m_bytes ? MemSize(block) : 0) {}

BlockLock::~BlockLock() {
    if (m_bytes)
        MemUnlock(m_block);
}
