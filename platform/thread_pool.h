// One pool of worker threads for the work of a sprite that splits (decoding
// views, deflating blocks, packing a batch). Sized once from the hardware or
// TYX_THREADS; a pool of one runs everything on the caller's thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/number_setting.h"

inline constexpr unsigned kMostThreads = 256;

// TYX_THREADS as read: used when it is a number from 1 to kMostThreads.
NumberSetting ThreadCountSetting();

// TYX_THREADS when it is a number from 1 to 256, else the hardware's thread
// count (at least 1).
unsigned DefaultThreadCount();

class ThreadPool {
public:
    // `threads` counts the caller too: a pool of n starts n - 1 workers.
    explicit ThreadPool(unsigned threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    unsigned Threads() const { return static_cast<unsigned>(m_workers.size()) + 1; }

    // Runs task(0) ... task(count - 1), spread over the workers and the
    // calling thread, and returns when every one has finished. May be called
    // from inside a task: the caller works on its own batch while it waits,
    // so nested batches always finish. The first exception a task throws is
    // rethrown here after the others have finished. No worker touches the
    // batch after this returns.
    void ForEach(std::size_t count, const std::function<void(std::size_t)>& task);

    // The process's pool, DefaultThreadCount() threads.
    static ThreadPool& Shared();

private:
    struct Batch;
    void WorkerLoop();
    static void RunClaimed(Batch& batch);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_left; // a worker left a batch
    std::deque<Batch*> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};
