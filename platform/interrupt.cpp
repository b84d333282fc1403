#include "platform/interrupt.h"

#include <atomic>
#include <cstring>

#include "platform/interrupt_watch.h"

namespace {

constexpr int kSlots = 256;
constexpr size_t kPathBytes = 4096;

enum SlotState : int { kFree = 0, kFilling = 1, kArmed = 2 };

// Only what a signal handler may touch: lock-free atomics and plain bytes
// that are written before their slot is armed. Constant-initialised to zero
// (kFree): no code runs at start-up and no page of the paths is touched
// until a path is watched; the states sit together so a scan reads one page.
constinit std::atomic<int> g_states[kSlots] = {};
constinit char g_paths[kSlots][kPathBytes] = {};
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
    for (int i = 0; i < kSlots; ++i)
        if (g_states[i].load() == kArmed)
            remove(g_paths[i]);
}

bool IsWatchedForInterrupt(const char* path) {
    for (int i = 0; i < kSlots; ++i)
        if (g_states[i].load() == kArmed && std::strcmp(g_paths[i], path) == 0)
            return true;
    return false;
}

RemoveOnInterrupt::RemoveOnInterrupt(const std::string& path) : m_slot(-1), m_mark(path) {
    if (path.size() >= kPathBytes)
        return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!g_states[i].compare_exchange_strong(expected, kFilling))
            continue;
        std::memcpy(g_paths[i], path.c_str(), path.size() + 1);
        g_states[i].store(kArmed);
        m_slot = i;
        return;
    }
}

RemoveOnInterrupt::~RemoveOnInterrupt() {
    if (m_slot >= 0)
        g_states[m_slot].store(kFree);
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
