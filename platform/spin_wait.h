// Waiting for another thread by spinning briefly before sleeping. Waking a
// sleeping thread can take milliseconds (a virtual machine's scheduler may
// queue it behind the waker rather than wake an idle processor), so a wait
// that usually ends within a few milliseconds is cheaper spun than slept.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Returns once `ready()` is true: calls it for up to `budget`, then sleeps on
// `wake` with `mutex` held between calls. `ready` must be safe to call
// without the mutex (it reads atomics), and whoever makes it true does so
// under the mutex and then notifies `wake`.
template <class Ready>
void SpinThenWait(std::mutex& mutex, std::condition_variable& wake, Ready ready,
                  std::chrono::microseconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    for (unsigned n = 1; !ready(); ++n) {
        CpuRelax();
        if (n % 64 == 0 && std::chrono::steady_clock::now() >= until) {
            std::unique_lock lock(mutex);
            wake.wait(lock, ready);
            return;
        }
    }
}
