/*
 * Counts the heap bytes live in the process by adding the size of each allocation and subtracting
 * that of each owned block freed, and remembers the highest count reached. A reset copies the
 * current count into both the peak and the baseline. The reading is the peak less that baseline.
 */
#include "fuzz/live_bytes_meter.h"

#include <atomic>
#include <cstddef>

#include <sanitizer/allocator_interface.h>

namespace {

std::atomic<uint64_t> g_live{0};
std::atomic<uint64_t> g_peak{0};
std::atomic<uint64_t> g_atReset{0};
std::atomic<bool> g_installed{false};

void RaisePeak(uint64_t live) {
    uint64_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `peak`, so the loop also ends once another thread has stored a
    // higher value.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

void OnMalloc(const volatile void*, size_t size) {
    RaisePeak(g_live.fetch_add(size, std::memory_order_relaxed) + size);
}

// Runs before the block is released, so its size is still known.
void OnFree(const volatile void* pointer) {
    if (pointer && __sanitizer_get_ownership(pointer))
        g_live.fetch_sub(__sanitizer_get_allocated_size(pointer), std::memory_order_relaxed);
}

} // namespace

void InstallLiveBytesMeter() {
    if (!g_installed.exchange(true))
        __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}

void ResetLiveBytesPeak() {
    const uint64_t live = g_live.load();
    g_atReset.store(live);
    g_peak.store(live);
}

uint64_t LiveBytesPeakAboveReset() {
    const uint64_t peak = g_peak.load();
    const uint64_t atReset = g_atReset.load();
    return peak > atReset ? peak - atReset : 0;
}
