#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "platform/spin_wait.h"

namespace {

// Ready before the spinning ends, and long after it: in the second case the
// waiter sleeps and must be woken by the notification, not left waiting.
TEST(SpinThenWaitTest, ReturnsOnceReadyWhetherSpinningOrAsleep) {
    using std::chrono::milliseconds;
    for (const auto& [budget, delay] :
         {std::pair{milliseconds(500), milliseconds(1)}, {milliseconds(0), milliseconds(50)}}) {
        std::mutex mutex;
        std::condition_variable wake;
        std::atomic<bool> ready = false;
        std::thread setter([&] {
            std::this_thread::sleep_for(delay);
            {
                std::lock_guard lock(mutex);
                ready = true;
            }
            wake.notify_one();
        });
        SpinThenWait(
            mutex, wake, [&] { return ready.load(); }, budget);
        EXPECT_TRUE(ready.load());
        setter.join();
    }
}

} // namespace
