// The bound on what outside bytes may make this program allocate: no input
// of N bytes makes any one allocation, nor all the pictures decoded from it
// and held at once, larger than max(64 MiB, 2048 x N). A container is judged
// by its own file's bytes, never by what they inflate to: zlib reaches about
// 1000 to 1 on flat data, so an inflated member could justify almost anything.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr uint64_t kAllocationFloor = uint64_t{64} << 20;
inline constexpr uint64_t kAllocationPerInputByte = 2048;

uint64_t AllocationBound(uint64_t inputBytes);

// A share of the bound handed out to work that may run on several threads at
// once (the decodes of one load); what is taken stays taken, since the
// pictures outlive the work.
class AllocationBudget {
public:
    explicit AllocationBudget(uint64_t limit = UINT64_MAX) : m_limit(limit) {}
    AllocationBudget(const AllocationBudget&) = delete;
    AllocationBudget& operator=(const AllocationBudget&) = delete;

    // Takes `bytes`, or takes nothing, notes the refusal and gives false when
    // that would pass the limit.
    bool Take(uint64_t bytes);

    // Notes a refusal made elsewhere (a decoder that hit the limit it was
    // given from here).
    void Refuse() { m_refused.store(true); }

    uint64_t limit() const { return m_limit; }
    uint64_t left() const { return m_limit - m_taken.load(); }
    bool refused() const { return m_refused.load(); }

private:
    const uint64_t m_limit;
    std::atomic<uint64_t> m_taken = 0;
    std::atomic<bool> m_refused = false;
};
