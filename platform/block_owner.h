// Ownership and locking of memory blocks, so that no caller frees or unlocks
// a block by hand.
#pragma once

#include <cstdint>

#include "platform/memory_block.h"

// Owns one block (or none) and frees it on destruction; moves, never copies.
class OwnedBlock {
public:
    OwnedBlock() = default;
    explicit OwnedBlock(MemHandle block) : m_block(block) {}
    ~OwnedBlock() { MemFree(m_block); }
    OwnedBlock(OwnedBlock&& other) noexcept : m_block(other.release()) {}
    OwnedBlock& operator=(OwnedBlock&& other) noexcept;
    OwnedBlock(const OwnedBlock&) = delete;
    OwnedBlock& operator=(const OwnedBlock&) = delete;

    MemHandle get() const { return m_block; }
    explicit operator bool() const { return m_block != nullptr; }
    // Hands the block over; this owner then holds none.
    MemHandle release();
    // Frees the block held and takes `block`.
    void reset(MemHandle block = nullptr);

private:
    MemHandle m_block = nullptr;
};

// Keeps a block locked for the life of the object. No block (or a dead
// handle) gives null bytes and size 0.
class BlockLock {
public:
    explicit BlockLock(MemHandle block);
    ~BlockLock();
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;

    const uint8_t* bytes() const { return m_bytes; }
    uint8_t* bytes() { return m_bytes; }
    uint64_t size() const { return m_size; }

private:
    MemHandle m_block;
    uint8_t* m_bytes;
    uint64_t m_size;
};
