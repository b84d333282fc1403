/*
 * Checks the thread pool with one, two, three and eight threads, and how the default thread count
 * is read from the environment. The tests read their counters straight after ForEach, so they rely
 * on it returning only once the whole batch is done. The counters are atomic because tasks may run
 * on several threads at once.
 */
#include "platform/thread_pool.h"

#include <gtest/gtest.h>

#include "tests/fixtures/fixtures.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

class ThreadPoolSizes : public ::testing::TestWithParam<unsigned> {};

TEST_P(ThreadPoolSizes, RunsEveryIndexExactlyOnce) {
    ThreadPool pool(GetParam());
    EXPECT_EQ(pool.Threads(), GetParam());
    std::vector<std::atomic<int>> hits(1000);
    pool.ForEach(hits.size(), [&](std::size_t i) { hits[i]++; });
    for (std::size_t i = 0; i < hits.size(); ++i)
        ASSERT_EQ(hits[i].load(), 1) << "index " << i;
}

TEST_P(ThreadPoolSizes, NestedBatchesFinish) {
    // Every outer task waits on an inner batch: with fewer workers than outer
    // tasks this deadlocks unless a waiting caller works on its own batch.
    ThreadPool pool(GetParam());
    std::atomic<int> inner{0};
    pool.ForEach(16, [&](std::size_t) { pool.ForEach(16, [&](std::size_t) { inner++; }); });
    EXPECT_EQ(inner.load(), 256);
}

TEST_P(ThreadPoolSizes, RethrowsATaskFailureAfterTheRestFinished) {
    ThreadPool pool(GetParam());
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.ForEach(50,
                              [&](std::size_t i) {
                                  ran++;
                                  if (i == 7)
                                      throw std::runtime_error("task 7");
                              }),
                 std::runtime_error);
    // Index 7 throws, yet all 50 tasks are counted: the failure must not cancel the others. The
    // count is raised before the throw, so the failing task is included.
    EXPECT_EQ(ran.load(), 50);
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadPoolSizes, ::testing::Values(1u, 2u, 3u, 8u));

TEST(ThreadPool, EmptyBatchReturnsAtOnce) {
    ThreadPool pool(4);
    pool.ForEach(0, [](std::size_t) { FAIL(); });
}

// A whole number from 1 to 256 is taken as it is. Other values, such as 4x with its trailing
// letter, are ignored, and the fallback is only required to be at least 1.
TEST(DefaultThreadCount, ReadsTyxThreadsWhenItIsAUsableNumber) {
    struct Case {
        const char* value;
        bool taken;
    } cases[] = {{"1", true},    {"2", true},   {"256", true}, {"0", false},
                 {"257", false}, {"-3", false}, {"4x", false}, {"", false}};
    for (const Case& c : cases) {
        fixtures::ScopedEnv threads("TYX_THREADS", c.value);
        unsigned n = DefaultThreadCount();
        if (c.taken)
            EXPECT_EQ(n, static_cast<unsigned>(std::atoi(c.value))) << c.value;
        else
            EXPECT_GE(n, 1u) << c.value;
    }
}

} // namespace
