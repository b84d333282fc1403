#include "platform/interrupt.h"

#include <atomic>
#include <cstring>

#include "platform/interrupt_watch.h"

namespace {

constexpr int kSlots = 256;
constexpr size_t kPathBytes = 4096;

enum SlotState : int { kFree = 0, kFilling = 1, kArmed = 2 };

// Only what a signal handler may touch: lock-free atomics and plain bytes
// that are written before their slot is armed.
struct Slot {
    std::atomic<int> state{kFree};
    char path[kPathBytes];
};

Slot g_slots[kSlots];
std::atomic<int> g_deferrals{0};
std::atomic<bool> g_requested{false};
std::atomic<int> g_deferredSignal{0};

} // namespace

bool InterruptEndsProcess(int signal) {
    if (g_deferrals.load() > 0 && !g_requested.exchange(true)) {
        g_deferredSignal.store(signal);
        return false;
    }
    return true;
}

int DeferredSignal() {
    return g_deferredSignal.load();
}

void ForEachWatchedPath(void (*remove)(const char* path)) {
    for (Slot& slot : g_slots)
        if (slot.state.load() == kArmed)
            remove(slot.path);
}

bool IsWatchedForInterrupt(const char* path) {
    for (Slot& slot : g_slots)
        if (slot.state.load() == kArmed && std::strcmp(slot.path, path) == 0)
            return true;
    return false;
}

RemoveOnInterrupt::RemoveOnInterrupt(const std::string& path) : m_slot(-1), m_mark(path) {
    if (path.size() >= kPathBytes)
        return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!g_slots[i].state.compare_exchange_strong(expected, kFilling))
            continue;
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        g_slots[i].state.store(kArmed);
        m_slot = i;
        return;
    }
}

RemoveOnInterrupt::~RemoveOnInterrupt() {
    if (m_slot >= 0)
        g_slots[m_slot].state.store(kFree);
}

DeferInterrupts::DeferInterrupts() {
    g_deferrals.fetch_add(1);
}

DeferInterrupts::~DeferInterrupts() {
    g_deferrals.fetch_sub(1);
}

bool InterruptRequested() {
    return g_requested.load();
}
