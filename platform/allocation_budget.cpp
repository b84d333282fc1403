/*
 * Turns an input's size into an allocation limit and shares a limit out between threads without a
 * lock.
 */
#include "platform/allocation_budget.h"

uint64_t AllocationBound(uint64_t inputBytes) {
    // Dividing first keeps the multiplication below from wrapping.
    if (inputBytes > UINT64_MAX / kAllocationPerInputByte)
        return UINT64_MAX;
    const uint64_t scaled = inputBytes * kAllocationPerInputByte;
    return scaled > kAllocationFloor ? scaled : kAllocationFloor;
}

bool AllocationBudget::Take(uint64_t bytes) {
    uint64_t taken = m_taken.load();
    do {
        // The amount taken never passes the limit, so this subtraction cannot wrap, while adding
        // first could.
        if (bytes > m_limit - taken) {
            m_refused.store(true);
            return false;
        }
    } while (!m_taken.compare_exchange_weak(taken, taken + bytes));
    return true;
}
