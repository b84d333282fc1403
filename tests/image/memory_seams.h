// The memory-block layer's test seams, set for one scope and put back.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/memory_block.h"

// Allocations and resizes to `size` bytes or more fail while it lives.
class ScopedFailureThreshold {
public:
    explicit ScopedFailureThreshold(uint64_t size) { MemSetFailureThreshold(size); }
    ~ScopedFailureThreshold() { MemSetFailureThreshold(std::numeric_limits<uint64_t>::max()); }
    ScopedFailureThreshold(const ScopedFailureThreshold&) = delete;
    ScopedFailureThreshold& operator=(const ScopedFailureThreshold&) = delete;
    void set(uint64_t size) { MemSetFailureThreshold(size); }
};

// Bytes nobody asked to zero start as kMemFreshFillByte while it lives.
class ScopedFreshFill {
public:
    ScopedFreshFill() { MemSetFreshFill(true); }
    ~ScopedFreshFill() { MemSetFreshFill(false); }
    ScopedFreshFill(const ScopedFreshFill&) = delete;
    ScopedFreshFill& operator=(const ScopedFreshFill&) = delete;
};
