// Waiting for another thread by spinning briefly before sleeping. Waking a
// sleeping thread can take milliseconds (a virtual machine's scheduler may
// queue it behind the waker rather than wake an idle processor), so a wait
// that usually ends within a few milliseconds is cheaper spun than slept.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// Longer than the waits between the tasks of one load or one pack (a
// member being copied out, a block of input arriving), so those rarely
// sleep; a wait past it is long enough to be worth a sleep.
inline constexpr std::chrono::milliseconds kSpinBeforeSleep{10};

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Calls `done` until it is true (true) or `until` has passed (false).
template <class Done> bool SpinUntil(Done done, std::chrono::steady_clock::time_point until) {
    for (unsigned n = 1; !done(); ++n) {
        CpuRelax();
        if (n % 64 == 0 && std::chrono::steady_clock::now() >= until)
            return done();
    }
    return true;
}

// Returns once `ready()` is true: calls it for up to `budget`, then sleeps on
// `wake` with `mutex` held between calls. `ready` must be safe to call
// without the mutex (it reads atomics), and whoever makes it true does so
// under the mutex and then notifies `wake`.
template <class Ready>
void SpinThenWait(std::mutex& mutex, std::condition_variable& wake, Ready ready,
                  std::chrono::microseconds budget) {
    if (SpinUntil(ready, std::chrono::steady_clock::now() + budget))
        return;
    std::unique_lock lock(mutex);
    wake.wait(lock, ready);
}

// The same for a condition that must be read under the mutex (`lock` holds
// it on entry and on return): spins with the mutex released until `changes`
// moves, and looks again. Whoever may make `ready` true increments `changes`
// under the mutex before notifying `wake`.
template <class Ready>
void SpinThenWait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                  const std::atomic<uint64_t>& changes, Ready ready,
                  std::chrono::microseconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    while (!ready()) {
        const uint64_t seen = changes.load();
        lock.unlock();
        const bool moved = SpinUntil([&] { return changes.load() != seen; }, until);
        lock.lock();
        if (!moved) {
            wake.wait(lock, ready);
            return;
        }
    }
}
